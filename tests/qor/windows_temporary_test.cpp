// The library's temporaries on Windows: what a killed call left beside a
// destination goes at the next call there, once no live call can own it.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "qor/qor.h"
#include "tests/support/file_contents.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/test_key.h"

namespace qor_test {
namespace {

using velmora::testing::MakeOlder;
using velmora::testing::ScratchDirectory;
using velmora::testing::WriteText;

TEST(WindowsTemporaryTest, AKilledCallsTemporaryGoesAndNothingElse) {
  ScratchDirectory folder;
  const std::string plain = folder.File("plain");
  WriteText(plain, "the plaintext");
  const auto plant = [&](const std::string& name, bool old) {
    WriteText(folder.File(name), "plaintext left by someone");
    if (old) MakeOlder(folder.File(name), std::chrono::hours(2));
  };
  plant(".qor-0123456789abcdef.tmp", true);   // a killed call's
  plant(".qor-00000000000000aa.tmp", false);  // young: may be a live call's
  plant(".qor-0123456789ABCDEF.tmp", true);   // not our naming: upper case
  plant(".qor-0123456789abcde.tmp", true);    // not our naming: too short
  plant(".qor-0123456789abcdef.bak", true);   // not our naming
  plant(".qor-1111111111111111.tmp", true);   // held open: a live call's
  ASSERT_TRUE(std::filesystem::create_directory(folder.File(".qor-2222222222222222.tmp")));
  HANDLE held = ::CreateFileA(folder.File(".qor-1111111111111111.tmp").c_str(), GENERIC_READ,
                              FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  std::vector<std::string> kept = folder.Entries();
  std::erase(kept, ".qor-0123456789abcdef.tmp");
  kept.push_back("out");
  std::sort(kept.begin(), kept.end());

  const int enciphered =
      EncryptFile(plain.c_str(), folder.File("out").c_str(), velmora::testing::kTestKey);
  ::CloseHandle(held);
  ASSERT_NE(enciphered, 0);
  EXPECT_EQ(folder.Entries(), kept);
}

}  // namespace
}  // namespace qor_test
