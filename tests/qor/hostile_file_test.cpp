// The library in a folder someone else can write to, and killed half way:
// special files and links at its paths are refused at once and never written
// through, and a kill leaves no plaintext behind.
//
// POSIX only, each for what it needs: fifos, hard and symbolic links and a
// file of another user (SpecialOrLinkedSourcesAreRefusedAtOnce); a symbolic
// link and mode bits (LinkAtTheDestinationIsReplacedNeverFollowed,
// OnlyCiphertextTakesTheBitsOfAFileSomeoneElsePutThere); a kill at a chosen
// write, RLIMIT_FSIZE and SIGXFSZ (KillWhileWritingLeavesNoPlaintextAndNoTemporary);
// a symbolic link and flock() (StaleTemporariesOfOursGoAtTheNextCallInTheFolder;
// windows_temporary_test has the Windows form of a killed call's temporary).

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "arbitrary_bytes.h"
#include "qor/qor.h"
#include "sealed_file.h"
#include "tests/support/file_contents.h"
#include "tests/support/hostile_neighbour.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/test_key.h"

namespace qor_test {
namespace {

using velmora::testing::Exists;
using velmora::testing::PermissionBits;
using velmora::testing::ReadText;
using velmora::testing::RunWithin;
using velmora::testing::ScratchDirectory;
using velmora::testing::WriteNeighbourFile;
using velmora::testing::WriteText;

using velmora::testing::kTestKey;

#ifdef VELMORA_NO_UNNAMED_FILES
constexpr bool kUnnamedTemporaries = false;
#else
constexpr bool kUnnamedTemporaries = true;
#endif

bool IsLink(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// Entries whose name starts with the library's temporary prefix.
std::vector<std::string> Temporaries(const ScratchDirectory& folder) {
  std::vector<std::string> found;
  for (const std::string& name : folder.Entries()) {
    if (name.starts_with(".qor-")) found.push_back(name);
  }
  return found;
}

TEST(HostileFileTest, SpecialOrLinkedSourcesAreRefusedAtOnce) {
  ScratchDirectory folder;
  const std::string plain = folder.File("plain");
  WriteText(plain, "the plaintext");
  const std::string sealed = SealFile(folder, "sealed", "sealed plaintext", kTestKey);
  ASSERT_EQ(::mkfifo(folder.File("fifo").c_str(), 0600), 0);
  ASSERT_EQ(::symlink(plain.c_str(), folder.File("link").c_str()), 0);
  WriteText(folder.File("linked"), "two names");
  ASSERT_EQ(::link(folder.File("linked").c_str(), folder.File("second name").c_str()), 0);
  const std::string others = folder.File("another user's");
  WriteNeighbourFile(others, "their plaintext");
  struct Case {
    const char* name;
    decltype(&EncryptFile) call;
    std::string source;
    bool needsAnotherUser = false;
  };
  const Case cases[] = {
      {"encrypt a file of another user", &EncryptFile, others, true},
      {"encrypt from a fifo", &EncryptFile, folder.File("fifo")},
      {"encrypt from a device", &EncryptFile, "/dev/zero"},
      {"encrypt through a link", &EncryptFile, folder.File("link")},
      {"encrypt a file with two names", &EncryptFile, folder.File("linked")},
      {"decrypt from a fifo", &DecryptFile, folder.File("fifo")},
      {"decrypt from a device", &DecryptFile, "/dev/zero"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needsAnotherUser && !velmora::testing::CanActAsNeighbour()) continue;
    const std::string out = folder.File("out");
    const std::optional<int> outcome =
        RunWithin(5, [&] { return c.call(c.source.c_str(), out.c_str(), kTestKey) != 0; });
    ASSERT_TRUE(outcome.has_value()) << "the call waited on its source";
    EXPECT_EQ(*outcome, 1) << "the call must fail";
    EXPECT_FALSE(Exists(out));
  }
  // A ciphertext is no secret: reading it through a link stays allowed.
  ASSERT_EQ(::symlink(sealed.c_str(), folder.File("sealed link").c_str()), 0);
  EXPECT_NE(DecryptFile(folder.File("sealed link").c_str(), folder.File("back").c_str(), kTestKey),
            0);
  EXPECT_EQ(ReadText(folder.File("back")), "sealed plaintext");
}

// A link at the destination is replaced by an owner-only file: the file it
// points to, someone else's and readable by all, gives neither its bytes'
// place nor its mode to the output.
TEST(HostileFileTest, LinkAtTheDestinationIsReplacedNeverFollowed) {
  ScratchDirectory folder;
  const std::string plain = folder.File("plain");
  WriteText(plain, "the plaintext");
  const std::string sealed = SealFile(folder, "sealed", "the plaintext", kTestKey);
  const std::string theirs = folder.File("theirs");
  WriteNeighbourFile(theirs, "their bytes");
  ASSERT_EQ(::chmod(theirs.c_str(), 0666), 0);
  for (const auto& [name, call, source] : {std::tuple{"EncryptFile", &EncryptFile, plain},
                                           std::tuple{"DecryptFile", &DecryptFile, sealed}}) {
    SCOPED_TRACE(name);
    const std::string destination = folder.File(std::string("link for ") + name);
    ASSERT_EQ(::symlink(theirs.c_str(), destination.c_str()), 0);
    EXPECT_NE(call(source.c_str(), destination.c_str(), kTestKey), 0);
    EXPECT_FALSE(IsLink(destination));
    EXPECT_EQ(PermissionBits(destination), 0600U);
    EXPECT_EQ(ReadText(theirs), "their bytes");
    EXPECT_EQ(PermissionBits(theirs), 0666U);
    EXPECT_EQ(Temporaries(folder), std::vector<std::string>{});
  }
  EXPECT_EQ(ReadText(folder.File("link for DecryptFile")), "the plaintext");
}

// A file someone else put at the destination, readable by all, is replaced by
// our own. Plaintext takes none of its bits; a ciphertext keeps them, as the
// enciphered files of a shared working directory must stay readable to the
// system that shares it. Files of our own keep their bits either way.
TEST(HostileFileTest, OnlyCiphertextTakesTheBitsOfAFileSomeoneElsePutThere) {
  ScratchDirectory folder;
  const std::string plain = folder.File("plain");
  WriteText(plain, "the plaintext");
  const std::string sealed = SealFile(folder, "sealed", "the plaintext", kTestKey);
  struct Case {
    const char* name;
    decltype(&EncryptFile) call;
    std::string source;
    bool theirs;
    unsigned expectedBits;
  };
  const Case cases[] = {
      {"DecryptFile over their file", &DecryptFile, sealed, true, 0600},
      {"EncryptFile over their file", &EncryptFile, plain, true, 0666},
      {"DecryptFile over our own file", &DecryptFile, sealed, false, 0640},
      {"EncryptFile over our own file", &EncryptFile, plain, false, 0640},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.theirs && !velmora::testing::CanActAsNeighbour()) continue;
    const std::string destination = folder.File(c.name);
    if (c.theirs) {
      WriteNeighbourFile(destination, "their bytes");
      ASSERT_EQ(::chmod(destination.c_str(), 0666), 0);
    } else {
      WriteText(destination, "our bytes");
      ASSERT_EQ(::chmod(destination.c_str(), 0640), 0);
    }
    ASSERT_NE(c.call(c.source.c_str(), destination.c_str(), kTestKey), 0);
    struct stat info {};
    ASSERT_EQ(::lstat(destination.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, ::geteuid()) << "the output is a file of ours";
    EXPECT_EQ(PermissionBits(destination), c.expectedBits);
  }
}

// SIGXFSZ kills the call at its first write past the limit: the moment its
// new content is half on disk. Nothing of it may stay, under any name.
TEST(HostileFileTest, KillWhileWritingLeavesNoPlaintextAndNoTemporary) {
  const std::string plaintext = ArbitraryBytes(200000, 31);
  struct Case {
    const char* name;
    decltype(&EncryptFile) call;
    bool oldDestination;
  };
  const Case cases[] = {
      {"decrypt to a new file", &DecryptFile, false},
      {"decrypt over an old file", &DecryptFile, true},
      {"encrypt over an old file", &EncryptFile, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory folder;
    std::string source = folder.File("plain");
    if (c.call == &DecryptFile) {
      source = SealFile(folder, "sealed", plaintext, kTestKey);
    } else {
      WriteText(source, plaintext);
    }
    const std::string destination = folder.File("out");
    if (c.oldDestination) WriteText(destination, "old");
    const std::vector<std::string> before = folder.Entries();

    ASSERT_TRUE(velmora::testing::KilledWhenWritingPast(
        4096, [&] { static_cast<void>(c.call(source.c_str(), destination.c_str(), kTestKey)); }));
    if (c.oldDestination) {
      EXPECT_EQ(ReadText(destination), "old");
    }
    if (kUnnamedTemporaries) {
      EXPECT_EQ(folder.Entries(), before) << "something was left by the killed call";
    } else {
      // A named temporary stays until the next call in the folder, which
      // removes it.
      EXPECT_EQ(Temporaries(folder).size(), 1U);
      const std::string other = folder.File("other");
      ASSERT_NE(EncryptFile(source.c_str(), other.c_str(), kTestKey), 0);
      ::unlink(other.c_str());
      EXPECT_EQ(folder.Entries(), before);
    }
  }
}

TEST(HostileFileTest, StaleTemporariesOfOursGoAtTheNextCallInTheFolder) {
  ScratchDirectory folder;
  const std::string plain = folder.File("plain");
  WriteText(plain, "the plaintext");
  WriteText(folder.File(".qor-Ab12Cd"), "plaintext left by a kill");
  WriteText(folder.File(".qor-Ab12C"), "not our naming: too short");
  WriteText(folder.File(".qor-Ab12Cde"), "not our naming: too long");
  WriteText(folder.File(".qor-Ab_2Cd"), "not our naming: not a mkstemp letter");
  ASSERT_EQ(::symlink(plain.c_str(), folder.File(".qor-Lk12Mn").c_str()), 0);
  if (velmora::testing::CanActAsNeighbour()) {
    WriteNeighbourFile(folder.File(".qor-Nb12Cd"), "someone else's");
  }
  // One a replacement still running holds locked: not stale.
  WriteText(folder.File(".qor-Lv12Cd"), "in use");
  const int held = ::open(folder.File(".qor-Lv12Cd").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  std::vector<std::string> kept = folder.Entries();
  std::erase(kept, ".qor-Ab12Cd");
  kept.push_back("out");
  std::sort(kept.begin(), kept.end());

  ASSERT_NE(EncryptFile(plain.c_str(), folder.File("out").c_str(), kTestKey), 0);
  EXPECT_EQ(folder.Entries(), kept);
  ::close(held);
}

}  // namespace
}  // namespace qor_test
