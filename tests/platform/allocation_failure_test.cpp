// The platform's readers with one allocation made to fail, each in turn:
// however a reader ends, it has let go of the file, which a removal then
// takes away at once (on Windows a handle left open keeps a deleted file at
// its name for as long as the process lives). This program replaces the
// global operator new to inject the failure.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <new>
#include <string>

#include "platform/cipher_files.h"
#include "platform/file_snapshot.h"
#include "platform/file_system.h"
#include "platform/private_folder.h"
#include "tests/support/failing_allocation.h"
#include "tests/support/file_contents.h"
#include "tests/support/scratch_directory.h"

namespace velmora::platform {
namespace {

using velmora::testing::Exists;
using velmora::testing::ScratchDirectory;

#ifndef _WIN32
// The descriptors this process holds open. (On Windows the removal below is
// the check: a file held open stays at its name.)
std::size_t OpenDescriptors() {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    ++count;
  }
  return count;
}
#endif

struct Reader {
  const char* name;
  std::function<void(const ScratchDirectory& dir)> read;
};

TEST(PlatformAllocationFailureTest, AReaderOutOfMemoryLetsGoOfTheFile) {
  // Larger than one read, so that the bytes grow while the file is open.
  const std::string bytes(200 * 1024, 'x');
  const Reader readers[] = {
      {"ReadFileSnapshot",
       [](const ScratchDirectory& dir) { static_cast<void>(ReadFileSnapshot(dir.File("datos"))); }},
      {"ReadFileContents",
       [](const ScratchDirectory& dir) {
         std::string read;
         ReadFailure failure = ReadFailure::kNone;
         static_cast<void>(ReadFileContents(dir.File("datos"), read, failure));
       }},
      {"ReadRegularFileNoFollow",
       [](const ScratchDirectory& dir) {
         std::string read;
         ReadFailure failure = ReadFailure::kNone;
         static_cast<void>(ReadRegularFileNoFollow(dir.File("datos"), read, failure, 1 << 20));
       }},
      {"PrivateFolder::ReadFile",
       [](const ScratchDirectory& dir) {
         PrivateFolder folder;
         if (!folder.OpenBase(dir.path(), false).ok()) return;
         std::string read;
         static_cast<void>(folder.ReadFile("datos", read, 1 << 20));
       }},
  };
  for (const Reader& reader : readers) {
    for (long n = 0;; ++n) {
      SCOPED_TRACE(std::string(reader.name) + ", allocation " + std::to_string(n));
      const ScratchDirectory dir;
      velmora::testing::WriteText(dir.File("datos"), bytes);
#ifndef _WIN32
      const std::size_t before = OpenDescriptors();
#endif
      velmora::testing::FailAllocationAfter(n);
      try {
        reader.read(dir);
      } catch (const std::bad_alloc&) {
      }
      const bool failed = velmora::testing::StopFailingAllocations();
#ifndef _WIN32
      EXPECT_EQ(OpenDescriptors(), before) << "a descriptor was left open";
#endif
      EXPECT_TRUE(RemoveFile(dir.File("datos")).ok());
      EXPECT_FALSE(Exists(dir.File("datos"))) << "the file is still open";
      if (!failed) break;
    }
  }
}

}  // namespace
}  // namespace velmora::platform
