// A working directory on a FAT drive: the volume keeps no owners (Wine shows
// its files as Anonymous Logon's when the mount's owner is not ours), and
// loading and saving must work there as on the user's own disk.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/store/cycle_on_volume.h"

namespace velmora::store::testing {
namespace {

// The drive ("V:") that scripts/windows-test.sh maps to a FAT image mounted
// with another owner than Wine's user, or empty.
std::string FatDrive() {
  const char* drive = std::getenv("VELMORA_TEST_FAT_DRIVE");
  return drive != nullptr ? drive : "";
}

// A folder of its own on the drive, removed with what is in it.
class FolderOnDrive {
 public:
  explicit FolderOnDrive(const std::string& drive)
      : path_(drive + "\\trabajo-" + std::to_string(::GetCurrentProcessId())) {
    created_ = ::CreateDirectoryA(path_.c_str(), nullptr) != 0;
  }
  ~FolderOnDrive() {
    for (const char* name :
         {"Qorconf.cfg", "Qorconex.cfg", "Qorconf.tmp", "Qorconex.tmp", "config.ini"}) {
      ::DeleteFileA(File(name).c_str());
    }
    ::RemoveDirectoryA(path_.c_str());
  }
  FolderOnDrive(const FolderOnDrive&) = delete;
  FolderOnDrive& operator=(const FolderOnDrive&) = delete;

  bool created() const { return created_; }
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "\\" + name; }

  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found{};
    HANDLE search = ::FindFirstFileA((path_ + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
      const std::string name = found.cFileName;
      if (name != "." && name != "..") names.push_back(name);
    } while (::FindNextFileA(search, &found));
    ::FindClose(search);
    return names;
  }

 private:
  std::string path_;
  bool created_ = false;
};

TEST(WindowsFatDriveTest, LoadsAndSavesBothFiles) {
  const std::string drive = FatDrive();
  if (drive.empty()) {
    GTEST_SKIP() << "sin unidad FAT de prueba: scripts/windows-test.sh la monta como root y "
                    "la da en VELMORA_TEST_FAT_DRIVE";
  }
  const FolderOnDrive folder(drive);
  ASSERT_TRUE(folder.created()) << folder.path();
  // Asked as the program asks, of an open entry of the volume.
  HANDLE entry = ::CreateFileA(folder.path().c_str(), FILE_READ_ATTRIBUTES,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  ASSERT_NE(entry, INVALID_HANDLE_VALUE);
  DWORD flags = 0;
  const bool asked =
      ::GetVolumeInformationByHandleW(entry, nullptr, 0, nullptr, nullptr, &flags, nullptr, 0);
  ::CloseHandle(entry);
  ASSERT_TRUE(asked);
  ASSERT_EQ(flags & FILE_PERSISTENT_ACLS, 0U) << "la unidad de prueba no es un volumen sin ACL";

  ASSERT_NO_FATAL_FAILURE(ExpectCycleOnVolume(folder.path()));
  std::vector<std::string> entries = folder.Entries();
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries, (std::vector<std::string>{"Qorconex.cfg", "Qorconf.cfg", "config.ini"}));
}

}  // namespace
}  // namespace velmora::store::testing
