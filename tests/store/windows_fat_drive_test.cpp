// A working directory on a FAT drive: the volume keeps no owners (Wine shows
// its files as Anonymous Logon's when the mount's owner is not ours), and
// loading and saving must work there as on the user's own disk.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "store/text.h"
#include "tests/store/store_fixture.h"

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
  const std::string& workDir = folder.path();

  const ShownConnection first{"TCP", "Central", "srv-a", "10.0.0.1", 80};
  const ShownConnection second{"X25", "Norte", "srv-b", "10.0.0.2", 21};
  const Bytes parameters = ParametersPlain(7);
  Encipher(folder.File("Qorconf.cfg"), parameters);
  Encipher(folder.File("Qorconex.cfg"),
           Concat({ConnectionPlain(1, 1, first), ConnectionPlain(2, 2, second)}));
  RecordingSink sink;
  WorkStore store(FileKey::FromText(kKey), sink);

  ParametersRecord record;
  ASSERT_TRUE(store.GetParameters(workDir, record)) << ::testing::PrintToString(sink.messages);
  EXPECT_EQ(Bytes(record.bytes().begin(), record.bytes().end()), Slice(parameters, 0, 1298));
  ASSERT_TRUE(store.SaveParameters(workDir, record, "operador", "clave nueva", "", ""))
      << ::testing::PrintToString(sink.messages);
  ParametersRecord saved;
  ASSERT_TRUE(store.GetParameters(workDir, saved)) << ::testing::PrintToString(sink.messages);
  EXPECT_EQ(TrimSpaces(saved.User()), "operador");

  Connections connections;
  int count = 0;
  ASSERT_TRUE(store.GetConfigurations(workDir, connections, count))
      << ::testing::PrintToString(sink.messages);
  ASSERT_EQ(count, 2);
  const std::vector<ConnectionRow> rows{{"TCP", "Central", "srv-a", "10.0.0.9", "8080"},
                                        {"X25", "Norte", "srv-b", "10.0.0.2", "21"}};
  ASSERT_TRUE(store.SaveConfigurations(workDir, connections, count, rows))
      << ::testing::PrintToString(sink.messages);
  Connections reloaded;
  ASSERT_TRUE(store.GetConfigurations(workDir, reloaded, count));
  EXPECT_EQ(TrimSpaces(reloaded[0].Address()), "10.0.0.9");
  EXPECT_EQ(reloaded[0].Port(), 8080);

  // config.ini, written in place of the old one.
  ASSERT_TRUE(store.SaveMailUser(workDir, "correo@example.com"))
      << ::testing::PrintToString(sink.messages);
  ASSERT_TRUE(store.SaveMailUser(workDir, "otro@example.com"))
      << ::testing::PrintToString(sink.messages);
  EXPECT_EQ(store.GetMailUser(workDir), "otro@example.com");

  EXPECT_TRUE(sink.messages.empty()) << ::testing::PrintToString(sink.messages);
  std::vector<std::string> entries = folder.Entries();
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries, (std::vector<std::string>{"Qorconex.cfg", "Qorconf.cfg", "config.ini"}));
}

}  // namespace
}  // namespace velmora::store::testing
