// The Windows edge of the platform layer: UTF-8 inside, the wide calls and
// the ANSI code page at the system (Windows-1252 on the test machine), and
// the system's error numbers in the program's words.
#include <windows.h>
// The cipher wrappers below are ours, not the system's EncryptFileA/W.
#undef EncryptFile
#undef DecryptFile

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/cipher_library.h"
#include "platform/error_text.h"
#include "platform/file_system.h"
#include "platform/process_hardening.h"
#include "platform/profile.h"
#include "platform/raw_file.h"
#include "platform/windows_text.h"
#include "tests/support/file_contents.h"
#include "tests/support/file_security.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/test_key.h"

namespace velmora::platform {
namespace {

using velmora::testing::ReadText;
using velmora::testing::ScratchDirectory;
using velmora::testing::WriteText;

constexpr const char* kInCodePage =
    "Pe\xC3\xB1"
    "a";                                                  // "Peña"
constexpr const char* kOutsideCodePage = "\xCE\xA9mega";  // "Ωmega"
constexpr const char* kInCodePageAnsi =
    "Pe\xF1"
    "a";

SecretText TestKey() { return SecretText(velmora::testing::kTestKey); }

bool ExistsWide(const std::string& utf8Path) {
  return ::GetFileAttributesW(WideFromUtf8(utf8Path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

TEST(WindowsTextTest, AnsiFormOnlyWhenTheCodePageHoldsEveryCharacter) {
  std::string ansi = "stale";
  EXPECT_TRUE(AnsiFromUtf8Exact("", ansi));
  EXPECT_EQ(ansi, "");
  ASSERT_TRUE(AnsiFromUtf8Exact(std::string("C:\\Datos\\") + kInCodePage, ansi));
  EXPECT_EQ(ansi, std::string("C:\\Datos\\") + kInCodePageAnsi);
  for (const char* refused : {kOutsideCodePage, "a\xC3", "\xE2\x82"}) {
    SCOPED_TRACE(refused);
    EXPECT_FALSE(AnsiFromUtf8Exact(refused, ansi));
  }
}

TEST(WindowsTextTest, WideFormKeepsEveryCharacter) {
  const std::string text = std::string(kInCodePage) + kOutsideCodePage + "\xF0\x9F\x98\x80";
  EXPECT_EQ(Utf8FromWide(WideFromUtf8(text)), text);
  EXPECT_EQ(WideFromUtf8("a\xC3"), L"a\uFFFD");
}

TEST(WindowsErrorTextTest, SystemErrorsReadAsTheirPosixCounterparts) {
  struct Case {
    DWORD code;
    int errorNumber;
  };
  const Case cases[] = {
      {ERROR_FILE_NOT_FOUND, ENOENT},
      {ERROR_PATH_NOT_FOUND, ENOENT},
      {ERROR_ACCESS_DENIED, EACCES},
      {ERROR_WRITE_PROTECT, EROFS},
      {ERROR_DISK_FULL, ENOSPC},
      {ERROR_HANDLE_DISK_FULL, ENOSPC},
      {ERROR_ALREADY_EXISTS, EEXIST},
      {ERROR_FILE_EXISTS, EEXIST},
      {ERROR_SHARING_VIOLATION, EBUSY},
      {ERROR_LOCK_VIOLATION, EBUSY},
      {ERROR_FILENAME_EXCED_RANGE, ENAMETOOLONG},
      {ERROR_TOO_MANY_OPEN_FILES, EMFILE},
      {ERROR_DIR_NOT_EMPTY, ENOTEMPTY},
      {ERROR_NOT_ENOUGH_MEMORY, ENOMEM},
      {ERROR_FILE_TOO_LARGE, EFBIG},
      {ERROR_DIRECTORY, ENOTDIR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(LastErrorText(c.code), ErrorText(c.errorNumber));
  }
  EXPECT_EQ(LastErrorText(123456), "error del sistema n.º 123456");
}

// Through QOR.dll beside the test program: a name the code page holds
// reaches the library as its ANSI bytes, so the files carry the right name.
TEST(WindowsCipherPathTest, PathsReachTheLibraryInTheAnsiCodePage) {
  ScratchDirectory dir;
  const std::string plain = dir.File(std::string(kInCodePage) + ".tmp");
  const std::string sealed = dir.File(std::string(kInCodePage) + ".cfg");
  const std::string back = dir.File(std::string("A\xC3\xB1o.tmp"));  // "Año.tmp"
  WriteText(plain, "records");
  ASSERT_TRUE(EncipherFile(plain, sealed, TestKey()).ok());
  ASSERT_TRUE(DecipherFile(sealed, back, TestKey()).ok());
  EXPECT_TRUE(ExistsWide(sealed));
  EXPECT_EQ(ReadText(back), "records");
  EXPECT_EQ(dir.Entries().size(), 3U);
}

TEST(WindowsCipherPathTest, APathTheCodePageCannotHoldIsRefusedNotMangled) {
  ScratchDirectory dir;
  WriteText(dir.File("plain"), "records");
  const std::string outside = dir.File(std::string(kOutsideCodePage) + ".cfg");
  for (const Result& result : {EncipherFile(dir.File("plain"), outside, TestKey()),
                               DecipherFile(outside, dir.File("back"), TestKey())}) {
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.reason().find("página de códigos"), std::string::npos) << result.reason();
    EXPECT_NE(result.reason().find(outside), std::string::npos) << result.reason();
  }
  // Neither the name with "?" in place of the character nor any other.
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"plain"});
}

TEST(WindowsProfileTest, ThePathGoesToTheSystemInTheAnsiCodePage) {
  ScratchDirectory dir;
  ASSERT_TRUE(velmora::testing::Exists(dir.path()));
  const std::string inside = dir.File(std::string(kInCodePage) + ".ini");
  ASSERT_TRUE(ProfileWrite("Config", "usuario", "jperez", inside));
  EXPECT_TRUE(ExistsWide(inside));
  EXPECT_EQ(ProfileRead("Config", "usuario", "", 255, inside), "jperez");

  const std::string outside = dir.File(std::string(kOutsideCodePage) + ".ini");
  EXPECT_FALSE(ProfileWrite("Config", "usuario", "jperez", outside));
  EXPECT_EQ(ProfileRead("Config", "usuario", "def", 255, outside), "def");
  EXPECT_EQ(dir.Entries().size(), 1U) << "nothing written under a mangled name";
}

TEST(WindowsProfileTest, ANulIsRefusedLikeALineBreak) {
  ScratchDirectory dir;
  const std::string path = dir.File("config.ini");
  WriteText(path, "[Config]\r\nusuario=a\r\n");
  EXPECT_FALSE(ProfileWrite("Config", "usuario", std::string("b\0[Otra]", 8), path));
  EXPECT_FALSE(ProfileWrite(std::string("Config\0x", 8), "usuario", "b", path));
  EXPECT_EQ(ReadText(path), "[Config]\r\nusuario=a\r\n");
}

// Text mode would turn CR LF into LF and stop at ^Z; every file is binary.
TEST(WindowsFileSystemTest, BytesPassUnchanged) {
  ScratchDirectory dir;
  const std::string path = dir.File("Qorconf.tmp");
  const std::vector<std::uint8_t> bytes{'a', '\r', '\n', 0x1A, 'b', '\n', 0, '\r'};
  RawFile file;
  ASSERT_TRUE(file.Create(path).ok());
  ASSERT_TRUE(file.WriteAt(0, bytes).ok());
  std::vector<std::uint8_t> back(bytes.size());
  ASSERT_TRUE(file.ReadAt(0, back).ok());
  std::uint64_t length = 0;
  ASSERT_TRUE(file.Length(length).ok());
  ASSERT_TRUE(file.Close().ok());
  EXPECT_EQ(back, bytes);
  EXPECT_EQ(length, bytes.size());
  std::string contents;
  bool missing = true;
  ASSERT_TRUE(ReadFileContents(path, contents, missing).ok());
  EXPECT_EQ(contents, std::string(bytes.begin(), bytes.end()));
}

TEST(WindowsFileSystemTest, FileErrorsReadAsOnPosix) {
  ScratchDirectory dir;
  WriteText(dir.File("file"), "x");
  std::string contents;
  bool missing = true;
  const Result underFile = ReadFileContents(dir.File("file") + "\\below", contents, missing);
  EXPECT_EQ(underFile.reason(), ErrorText(ENOTDIR));
  EXPECT_FALSE(missing);
  const Result folder = RemoveFile(dir.path());
  EXPECT_EQ(folder.reason(), ErrorText(EISDIR));
}

// What a killed replacement left goes with the next one in the folder once no
// live replacement can own it; nothing else there is touched.
TEST(WindowsFileSystemTest, StaleTemporariesOfOursGoWithTheNextReplacement) {
  using std::chrono::hours;
  ScratchDirectory dir;
  const std::string path = dir.File("config.ini");
  WriteText(path, "old");
  const auto plant = [&](const std::string& name, bool old) {
    WriteText(dir.File(name), "left by someone");
    if (old) velmora::testing::MakeOlder(dir.File(name), hours(2));
  };
  plant(".velmora-1234567890.tmp", true);  // a killed replacement's
  plant(".velmora-4242.tmp", false);       // young: may be a live one's
  plant(".velmora-12a4.tmp", true);        // not our naming
  plant(".velmora-.tmp", true);            // not our naming
  plant(".other-1234567890.tmp", true);    // not our naming
  plant(".velmora-777.tmp", true);         // held open: a live one's
  ASSERT_TRUE(std::filesystem::create_directory(dir.File(".velmora-55.tmp")));
  HANDLE held = ::CreateFileW(WideFromUtf8(dir.File(".velmora-777.tmp")).c_str(), GENERIC_READ,
                              FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  std::vector<std::string> kept = dir.Entries();
  std::erase(kept, ".velmora-1234567890.tmp");

  const Result replaced = ReplaceFileContents(path, "new");
  ::CloseHandle(held);
  ASSERT_TRUE(replaced.ok()) << replaced.reason();
  EXPECT_EQ(dir.Entries(), kept);
  EXPECT_EQ(ReadText(path), "new");
}

// A crash report carries a dump of the process: the program shows no crash
// box and is kept out of the user's error reports.
TEST(WindowsProcessHardeningTest, NoCrashBoxAndNoErrorReportOfTheProgram) {
  wchar_t program[MAX_PATH] = {};
  ASSERT_NE(GetModuleFileNameW(nullptr, program, MAX_PATH), 0U);
  const wchar_t* name = wcsrchr(program, L'\\');
  name = name ? name + 1 : program;
  // Wine keeps the exclusions one level up from where Windows does.
  const wchar_t* key =
      velmora::testing::UnderWine()
          ? L"Software\\Microsoft\\Windows Error Reporting\\ExcludedApplications"
          : L"Software\\Microsoft\\Windows\\Windows Error Reporting\\ExcludedApplications";
  // An exclusion left by an earlier run would pass for this one's.
  static_cast<void>(RegDeleteKeyValueW(HKEY_CURRENT_USER, key, name));

  ASSERT_TRUE(MakeProcessUndumpable());
  EXPECT_NE(GetErrorMode() & SEM_NOGPFAULTERRORBOX, 0U);
  DWORD excluded = 0;
  DWORD size = sizeof excluded;
  const LSTATUS found =
      RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_REG_DWORD, nullptr, &excluded, &size);
  ASSERT_EQ(found, ERROR_SUCCESS);
  EXPECT_EQ(excluded, 1U);
}

}  // namespace
}  // namespace velmora::platform
