// The platform's file calls against what a neighbour or a mistake can put at
// a path: fifos and devices are refused at once, nothing is read without a
// limit, a kill during a replacement leaves nothing behind, and the key is
// kept out of core files.
//
// POSIX only, each for what it needs (the limits and the secret text, which
// need none of it, are in file_limits_test.cpp):
//   ReadersRefuseFifosAndDevicesAtOnce: a fifo and /dev/zero, and a child
//     process (fork) to outlive a reader that waits.
//   RunningOutOfMemoryWhileReadingIsAFailure: an address-space limit
//     (RLIMIT_AS); Windows' job-object limits are not enforced by Wine.
//   KillDuringAReplacementLeavesOnlyTheOldFile: a kill at a chosen write
//     (RLIMIT_FSIZE and SIGXFSZ), which Windows has no form of.
//   StaleTemporariesOfOursGoWithTheNextReplacement: a symbolic link, a file of
//     another user and flock(); the Windows twin is in windows_platform_test.
//   ReplacingALinkNeitherWritesThroughItNorTakesItsTargetsMode: a symbolic
//     link and mode bits.
//   ProcessHardeningTest: the dumpable flag (prctl); the Windows twin,
//     WindowsProcessHardeningTest, is in windows_platform_test.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <malloc.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/process_hardening.h"
#include "platform/profile.h"
#include "tests/support/file_contents.h"
#include "tests/support/hostile_neighbour.h"
#include "tests/support/process_state.h"
#include "tests/support/scratch_directory.h"

namespace velmora::platform {
namespace {

using velmora::testing::ReadText;
using velmora::testing::RunWithin;
using velmora::testing::ScratchDirectory;
using velmora::testing::WriteText;

#ifdef VELMORA_NO_UNNAMED_FILES
constexpr bool kUnnamedTemporaries = false;
#else
constexpr bool kUnnamedTemporaries = true;
#endif

void MakeSized(const std::string& path, std::size_t size) {
  WriteText(path, "[Config]\r\nusuario=ana\r\n");
  ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(size)), 0);
}

// Each reader on a fifo and on a device: it returns at once with a failure
// (run in a child, so that a reader that waits fails the test, not hangs it).
TEST(HostileFileTest, ReadersRefuseFifosAndDevicesAtOnce) {
  ScratchDirectory dir;
  const std::string fifo = dir.File("config.ini");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Reader {
    const char* name;
    std::function<bool(const std::string& path)> read;  // true on success
  };
  const Reader readers[] = {
      {"ReadFileContents",
       [](const std::string& path) {
         std::string contents;
         bool missing = false;
         return ReadFileContents(path, contents, missing).ok() || missing;
       }},
      {"ReadFileStart",
       [](const std::string& path) {
         std::array<char, 16> buffer{};
         std::size_t got = 0;
         return ReadFileStart(path, buffer, got).ok();
       }},
      {"ProfileRead",
       [](const std::string& path) {
         return ProfileRead("Config", "usuario", "none", 64, path) != "none";
       }},
      {"ProfileWrite",
       [](const std::string& path) { return ProfileWrite("Config", "usuario", "eva", path); }},
  };
  for (const Reader& reader : readers) {
    for (const std::string& path : {fifo, std::string("/dev/zero")}) {
      SCOPED_TRACE(std::string(reader.name) + " on " + path);
      const std::optional<int> outcome = RunWithin(5, [&] { return reader.read(path); });
      ASSERT_TRUE(outcome.has_value()) << "the call waited";
      EXPECT_EQ(*outcome, 1) << "the call must fail";
    }
  }
  struct stat status {};
  ASSERT_EQ(::lstat(fifo.c_str(), &status), 0);
  EXPECT_TRUE(S_ISFIFO(status.st_mode)) << "a refused write replaces nothing";
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// The process's address space now, in bytes, from /proc/self/status.
std::size_t AddressSpaceInUse() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with("VmSize:")) return std::stoul(line.substr(7)) * 1024;
  }
  return 0;
}

// Out of memory while reading, under an address-space limit: a failure the
// caller sees, not an exception that ends the program.
TEST(HostileFileTest, RunningOutOfMemoryWhileReadingIsAFailure) {
  if (kAddressSanitizer) GTEST_SKIP() << "the sanitizer needs more address space than any limit";
  ScratchDirectory dir;
  const std::string path = dir.File("config.ini");
  MakeSized(path, kMaxWholeFileSize);
  const std::optional<int> outcome = RunWithin(5, [&] {
    // The child inherits the heap of every test before it; large blocks must
    // come from fresh mappings, or free room left there would serve the read.
    ::mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    ::malloc_trim(0);
    const std::size_t inUse = AddressSpaceInUse();
    if (inUse == 0) return false;
    const rlimit limit{inUse + 256 * 1024, inUse + 256 * 1024};
    if (::setrlimit(RLIMIT_AS, &limit) != 0) return false;
    std::string contents;
    ReadFailure failure = ReadFailure::kNone;
    const Result read = ReadFileContents(path, contents, failure);
    return !read.ok() && read.reason() == "no hay memoria suficiente" &&
           failure == ReadFailure::kOther;
  });
  ASSERT_TRUE(outcome.has_value());
  EXPECT_EQ(*outcome, 0) << "ended by a signal (128 + its number) or the read did not fail";
}

// SIGXFSZ kills the replacement half way through writing the new content:
// the old file stays whole and nothing else is left in the folder, and the
// next replacement leaves only the file.
TEST(HostileFileTest, KillDuringAReplacementLeavesOnlyTheOldFile) {
  ScratchDirectory dir;
  const std::string path = dir.File("config.ini");
  WriteText(path, "[Config]\r\nusuario=ana\r\n");
  const std::string large(64 * 1024, 'x');
  ASSERT_TRUE(velmora::testing::KilledWhenWritingPast(
      4096, [&] { static_cast<void>(ReplaceFileContents(path, large)); }));
  EXPECT_EQ(ReadText(path), "[Config]\r\nusuario=ana\r\n");
  if (kUnnamedTemporaries) {
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"config.ini"});
  } else {
    // A named temporary stays until the next replacement, which removes it.
    EXPECT_EQ(dir.Entries().size(), 2U);
  }
  ASSERT_TRUE(ReplaceFileContents(path, "new").ok());
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"config.ini"});
}

TEST(HostileFileTest, StaleTemporariesOfOursGoWithTheNextReplacement) {
  ScratchDirectory dir;
  const std::string path = dir.File("config.ini");
  WriteText(path, "old");
  WriteText(dir.File(".config.ini.velmora-Ab12Cd"), "left by a kill");
  // Not ours: another file's, another naming, a user's backup, a link.
  WriteText(dir.File(".other.ini.velmora-Ab12Cd"), "another file's");
  WriteText(dir.File("config.ini.backup"), "the user's");
  WriteText(dir.File(".config.ini.velmora-Ab12C"), "too short");
  ASSERT_EQ(::symlink(path.c_str(), dir.File(".config.ini.velmora-Lk12Mn").c_str()), 0);
  if (velmora::testing::CanActAsNeighbour()) {
    velmora::testing::WriteNeighbourFile(dir.File(".config.ini.velmora-Nb12Cd"), "someone's");
  }
  // One a replacement still running holds locked: not stale.
  WriteText(dir.File(".config.ini.velmora-Lv12Cd"), "in use");
  const int held = ::open(dir.File(".config.ini.velmora-Lv12Cd").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  std::vector<std::string> kept = dir.Entries();
  std::erase(kept, ".config.ini.velmora-Ab12Cd");

  ASSERT_TRUE(ReplaceFileContents(path, "new").ok());
  EXPECT_EQ(dir.Entries(), kept);
  EXPECT_EQ(ReadText(path), "new");
  ::close(held);
}

TEST(HostileFileTest, ReplacingALinkNeitherWritesThroughItNorTakesItsTargetsMode) {
  ScratchDirectory dir;
  const std::string target = dir.File("theirs");
  velmora::testing::WriteNeighbourFile(target, "their bytes");
  ASSERT_EQ(::chmod(target.c_str(), 0666), 0);
  const std::string path = dir.File("config.ini");
  ASSERT_EQ(::symlink(target.c_str(), path.c_str()), 0);
  const mode_t old = ::umask(077);
  const Result replaced = ReplaceFileContents(path, "new");
  ::umask(old);
  ASSERT_TRUE(replaced.ok()) << replaced.reason();
  EXPECT_EQ(ReadText(target), "their bytes");
  EXPECT_EQ(ReadText(path), "new");
  EXPECT_EQ(velmora::testing::PermissionBits(path), 0600U);
}

TEST(ProcessHardeningTest, TheProcessBecomesUndumpable) {
  // In a child: the test program itself stays as it was.
  const std::optional<int> outcome = RunWithin(5, [] {
    // From a known start, whatever ran before in this process; the check
    // must be able to tell.
    if (!velmora::testing::MakeDumpableAgain() || velmora::testing::DumpableState() != 1) {
      return false;
    }
    return MakeProcessUndumpable() && velmora::testing::DumpableState() == 0;
  });
  ASSERT_TRUE(outcome.has_value());
  EXPECT_EQ(*outcome, 0);
}

}  // namespace
}  // namespace velmora::platform
