// Whose files are ours on Windows: the rule as a table of owners, since the
// tests cannot run under another token, then the rule on the real token.
#include <windows.h>
// After <windows.h>, which they need.
#include <gtest/gtest.h>

#include <aclapi.h>
#include <sddl.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/owner_only_win32.h"
#include "platform/raw_file.h"
#include "platform/windows_text.h"
#include "tests/support/scratch_directory.h"

namespace velmora::platform {
namespace {

// A SID from its text, freed with the object.
class Sid {
 public:
  explicit Sid(const wchar_t* text) { EXPECT_TRUE(::ConvertStringSidToSidW(text, &sid_)) << text; }
  ~Sid() { ::LocalFree(sid_); }
  Sid(const Sid&) = delete;
  Sid& operator=(const Sid&) = delete;
  PSID get() const { return sid_; }

 private:
  PSID sid_ = nullptr;
};

TEST(WindowsOwnerRuleTest, OursIsTheUserOrTheDefaultOwnerWhereVolumesKeepOwners) {
  const Sid user(L"S-1-5-21-1004336348-1177238915-682003330-1001");
  const Sid sameUser(L"S-1-5-21-1004336348-1177238915-682003330-1001");
  const Sid administrators(L"S-1-5-32-544");
  const Sid other(L"S-1-5-21-1004336348-1177238915-682003330-1002");
  const Sid system(L"S-1-5-18");
  struct Case {
    const char* name;
    bool keepsAcls;
    bool lookedUp;
    PSID owner;
    PSID defaultOwner;
    OwnerVerdict verdict;
  };
  const Case cases[] = {
      {"the user's own file", true, true, sameUser.get(), user.get(), OwnerVerdict::kOurs},
      {"an elevated administrator's file", true, true, administrators.get(), administrators.get(),
       OwnerVerdict::kOurs},
      {"the user's file, elevated", true, true, sameUser.get(), administrators.get(),
       OwnerVerdict::kOurs},
      {"Administrators' file, not elevated", true, true, administrators.get(), user.get(),
       OwnerVerdict::kOthers},
      {"another user's file", true, true, other.get(), user.get(), OwnerVerdict::kOthers},
      {"the system's file", true, true, system.get(), administrators.get(), OwnerVerdict::kOthers},
      {"a share that reports no owner", true, true, nullptr, user.get(), OwnerVerdict::kNotKept},
      {"no default owner known", true, true, other.get(), nullptr, OwnerVerdict::kOthers},
      {"owner lookup refused", true, false, nullptr, user.get(), OwnerVerdict::kUnknown},
      {"FAT: another owner means nothing", false, true, other.get(), user.get(),
       OwnerVerdict::kNotKept},
      {"FAT: lookup refused", false, false, nullptr, user.get(), OwnerVerdict::kNotKept},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const OwnerVerdict verdict =
        JudgeOwner(c.keepsAcls, c.lookedUp, c.owner, user.get(), c.defaultOwner);
    EXPECT_EQ(verdict, c.verdict);
    const bool accepted = c.verdict == OwnerVerdict::kOurs || c.verdict == OwnerVerdict::kNotKept;
    EXPECT_EQ(OwnerRefusal(verdict) == nullptr, accepted);
  }
  EXPECT_STREQ(OwnerRefusal(OwnerVerdict::kOthers), "pertenece a otro usuario");
  EXPECT_NE(std::string(OwnerRefusal(OwnerVerdict::kUnknown)).find("propietario"),
            std::string::npos);
}

// The file a process creates is owned by its token's default owner: ours,
// elevated or not.
TEST(WindowsOwnerRuleTest, AFileThisProcessCreatesIsOurs) {
  velmora::testing::ScratchDirectory dir;
  const std::string path = dir.File("Qorconf.tmp");
  RawFile created;
  ASSERT_TRUE(created.Create(path).ok());
  ASSERT_TRUE(created.Close().ok());
  HANDLE handle = ::CreateFileW(WideFromUtf8(path).c_str(), READ_CONTROL | FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(handle, INVALID_HANDLE_VALUE);
  const OwnerVerdict verdict = OwnerOf(handle, true);
  ::CloseHandle(handle);
  EXPECT_TRUE(verdict == OwnerVerdict::kOurs || verdict == OwnerVerdict::kNotKept);
  RawFile reopened;
  const Result opened = reopened.OpenExisting(path);
  EXPECT_TRUE(opened.ok()) << opened.reason();
}

// On a FAT drive (mapped by scripts/windows-test.sh, files shown as another
// owner's) the owner means nothing: the file is ours by its other checks.
TEST(WindowsOwnerRuleTest, OnAVolumeWithoutAclsTheOtherChecksDecide) {
  const char* drive = std::getenv("VELMORA_TEST_FAT_DRIVE");
  if (drive == nullptr) GTEST_SKIP() << "sin unidad FAT de prueba (VELMORA_TEST_FAT_DRIVE)";
  const std::string path =
      std::string(drive) + "\\propio-" + std::to_string(::GetCurrentProcessId()) + ".tmp";
  RawFile created;
  ASSERT_TRUE(created.Create(path).ok()) << path;
  ASSERT_TRUE(created.Close().ok());
  HANDLE handle = ::CreateFileW(WideFromUtf8(path).c_str(), READ_CONTROL | FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(handle, INVALID_HANDLE_VALUE);
  EXPECT_EQ(OwnerOf(handle, true), OwnerVerdict::kNotKept);
  ::CloseHandle(handle);
  RawFile reopened;
  const Result opened = reopened.OpenExisting(path);
  EXPECT_TRUE(opened.ok()) << opened.reason();
  ASSERT_TRUE(reopened.Close().ok());
  EXPECT_TRUE(::DeleteFileW(WideFromUtf8(path).c_str()));
}

}  // namespace
}  // namespace velmora::platform
