/*
 * Exercises how the cipher library is located, loaded and called, using encipher and decipher
 * calls on files in a scratch folder. The fixture points the configuration folder into that
 * scratch folder, so a settings file written by a test steers the calls that follow. A library can
 * also be named through a test override, which outlives the fixture object and so has to be
 * cleared. After a call, the library state tells which path was chosen, whether it loaded and what
 * went wrong. The last tests compare the list of searched folders with the one expected on each
 * platform.
 */
#include "platform/cipher_library.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/cipher_loader.h"
#include "platform/settings.h"
#include "platform/windows1252.h"
#include "tests/support/file_contents.h"
#include "tests/support/file_security.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/test_key.h"

namespace velmora::platform {
namespace {

using velmora::testing::ReadText;
using velmora::testing::ScopedEnvironment;
using velmora::testing::ScratchDirectory;
using velmora::testing::WriteText;

#ifdef _WIN32
constexpr const char* kConfigHomeVariable = "APPDATA";
#else
constexpr const char* kConfigHomeVariable = "XDG_CONFIG_HOME";
#endif

#ifdef _WIN32
// u8string() yields char8_t here, which does not convert to std::string, so the bytes are copied
// one by one.
std::string Utf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}
#endif

// Builds the guillemets that the reasons put around a path, so a match proves that the whole path
// is named and not just a part of it.
std::string Quote(const std::string& text) { return "«" + text + "»"; }

// Both names are UTF-8, which u8path states explicitly; a plain narrow string would be read in the
// code page on Windows and spoil a name such as "cifrado-ñ.lib". A failed copy throws, which fails
// the test.
void CopyFile(const std::string& from, const std::string& to) {
  std::filesystem::copy_file(std::filesystem::u8path(from), std::filesystem::u8path(to),
                             std::filesystem::copy_options::overwrite_existing);
}

// Each test starts from the normal search, with the user's configuration
// folder in the test's own directory, and leaves the normal search behind.
class CipherLibraryTest : public ::testing::Test {
 protected:
  // The override is shared by the whole process, so it is cleared on entry as well as on exit:
  // neither an earlier test nor this one can leak its library into the next.
  CipherLibraryTest() { UseCipherLibraryForTesting(""); }
  ~CipherLibraryTest() override { UseCipherLibraryForTesting(""); }

  // The redirected configuration folder does not exist at first, so it is created before the file
  // is written.
  void WriteSettings(const std::string& text) {
    std::filesystem::create_directories(std::filesystem::u8path(SettingsDirectory()));
    WriteText(SettingsFilePath(), text);
  }

  // Encipher turns "plain" into "sealed" and Decipher turns "sealed" into "back", so a round trip
  // needs "plain" written first and the two called in this order.
  Result Encipher() {
    return EncipherFile(dir_.File("plain"), dir_.File("sealed"),
                        SecretText(velmora::testing::kTestKey));
  }
  Result Decipher() {
    return DecipherFile(dir_.File("sealed"), dir_.File("back"),
                        SecretText(velmora::testing::kTestKey));
  }

  ScratchDirectory dir_;
  // Must stay below dir_: members are initialized in declaration order and this one takes its
  // value from dir_. Destruction runs the other way round, so the variable is released while the
  // directory object still exists.
  ScopedEnvironment configHome_{kConfigHomeVariable, dir_.File("config")};
};

TEST_F(CipherLibraryTest, WithoutTheSettingLoadsTheLibraryBesideTheProgram) {
  velmora::testing::WriteText(dir_.File("plain"), "secret records");
  ASSERT_TRUE(Encipher().ok());
  ASSERT_TRUE(Decipher().ok());
  EXPECT_EQ(ReadText(dir_.File("back")), "secret records");

  const CipherLibraryStatus status = CipherLibraryState();
  EXPECT_EQ(status.settingsFile, SettingsFilePath());
  EXPECT_EQ(status.configured, "");
  // Has to be an ASSERT, because front() on an empty list below would be undefined.
  ASSERT_FALSE(status.searched.empty());
  EXPECT_EQ(status.path, JoinPath(status.searched.front(), kCipherLibraryName));
  EXPECT_TRUE(status.encryptFound);
  EXPECT_TRUE(status.decryptFound);
  EXPECT_EQ(status.problem, "");
}

TEST_F(CipherLibraryTest, TheSettingNamesTheLibraryToLoad) {
  // A copy under another name in a folder of its own: found by nothing but
  // the setting.
  velmora::testing::MakeFolder(dir_.File("qor sistema"));
  const std::string library = dir_.File("qor sistema") + "/cifrado-ñ.lib";
  CopyFile(QOR_LIBRARY_PATH, library);
  // The path goes into the file in the ANSI code page, while the status further down is compared
  // with the UTF-8 original, so the "ñ" has to survive the conversion in both directions.
  WriteSettings("[Cipher]\r\nFileKey=AbCdEfGh\r\nLibrary=" + Utf8ToAnsiCodePage(library) + "\r\n");

  velmora::testing::WriteText(dir_.File("plain"), "secret records");
  // The streamed Encipher() runs only if the assertion fails; it repeats the call to obtain its
  // reason.
  ASSERT_TRUE(Encipher().ok()) << Encipher().reason();
  ASSERT_TRUE(Decipher().ok());
  EXPECT_EQ(ReadText(dir_.File("back")), "secret records");
  const CipherLibraryStatus status = CipherLibraryState();
  EXPECT_EQ(status.configured, library);
  EXPECT_EQ(status.path, library);
  // A configured path replaces the search rather than being added to it, so no folder is listed.
  EXPECT_TRUE(status.searched.empty());
}

// What an entry point returns means nothing given, so a call that was made
// is no failure here, whatever the library did: the caller judges it by the
// files it left (here: none written).
TEST_F(CipherLibraryTest, ACallThatWasMadeIsJudgedByItsFilesNotByItsResult) {
  velmora::testing::WriteText(dir_.File("plain"), "secret records");
  ASSERT_TRUE(Encipher().ok());

  // Deciphering with a different key still counts as a call made; the missing "back" in the
  // listing below is what shows that it produced nothing.
  EXPECT_TRUE(DecipherFile(dir_.File("sealed"), dir_.File("back"), SecretText("ZzZzZzZz")).ok());
  EXPECT_TRUE(
      EncipherFile(dir_.File("none"), dir_.File("sealed2"), SecretText(velmora::testing::kTestKey))
          .ok());
  // The "config" folder is not listed because this test never writes settings, which is what would
  // create it.
  EXPECT_EQ(dir_.Entries(), (std::vector<std::string>{"plain", "sealed"})) << "nothing written";
}

// The first bytes of a library for the other word size: enough for the
// refusal, which comes before any load.
std::string OtherWordSizeLibrary(const ScratchDirectory& dir) {
#if defined(OTHER_WORD_SIZE_CIPHER_PATH)
  static_cast<void>(dir);
  return OTHER_WORD_SIZE_CIPHER_PATH;
#else
  // The literal is split after \x7f because E is a hex digit and would be taken into the escape.
  // The parts add up to 4 + 1 + 2 + 57 = 64 bytes. A 64-bit program gets class byte 1, meaning
  // 32-bit, and a 32-bit one gets 2.
  std::string head = std::string(
                         "\x7f"
                         "ELF",
                         4) +
                     (sizeof(void*) == 8 ? '\x01' : '\x02') + std::string("\x01\x01", 2) +
                     std::string(57, '\0');
  const std::string path = dir.File("other-word-size.so");
  // ELF, the other class, little-endian, version 1, the rest zero.
  WriteText(path, head);
  return path;
#endif
}

TEST_F(CipherLibraryTest, AnUnusableLibraryFailsEveryCallNamingItsPath) {
  velmora::testing::MakeFolder(dir_.File("folder.dll"));
  WriteText(dir_.File("text.dll"), "not a library at all\n");
  const std::string otherWordSize = OtherWordSizeLibrary(dir_);
  // The reason names the library's word size, not the program's: a 64-bit test program expects "32
  // bits".
  const std::string bits = std::to_string(sizeof(void*) == 8 ? 32 : 64) + " bits";
  struct Case {
    const char* name;
    std::string library;
    std::string reasonPart;
  };
  const Case cases[] = {
      {"missing file", dir_.File("none") + "/" + kCipherLibraryName, "no existe"},
      {"a folder", dir_.File("folder.dll"), "es una carpeta"},
      {"a file that is no library", dir_.File("text.dll"), "no es una biblioteca"},
      {"a library for the other word size", otherWordSize, bits},
      {"a relative path", kCipherLibraryName, "no es una ruta completa"},
      {"a library without the entry points", FAKE_CIPHER_NO_ENTRIES_PATH,
       "le falta la función «EncryptFile»"},
  };
  // The input exists, so a failing Encipher() cannot be blamed on a missing file.
  velmora::testing::WriteText(dir_.File("plain"), "x");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each bad library is given once through the settings and once through the override, since
    // both routes must refuse it with the same reason.
    for (const bool fromSettings : {true, false}) {
      SCOPED_TRACE(fromSettings ? "Library= of the settings" : "a test path");
      // The previous case ended with its override in place, which would otherwise still be set
      // during the settings pass.
      UseCipherLibraryForTesting("");
      if (fromSettings) {
        WriteSettings("[Cipher]\r\nLibrary=" + c.library + "\r\n");
      } else {
        // Empties the settings left by the pass before, so that only the override names a library.
        WriteSettings("");
        UseCipherLibraryForTesting(c.library);
      }
      // Taken after the settings are written, so the "config" folder is already in the list and
      // only the calls themselves could change it.
      const std::vector<std::string> before = dir_.Entries();
      for (const Result& result : {Encipher(), Decipher()}) {
        EXPECT_FALSE(result.ok());
        EXPECT_NE(result.reason().find(c.reasonPart), std::string::npos) << result.reason();
        EXPECT_NE(result.reason().find(Quote(c.library)), std::string::npos) << result.reason();
      }
      EXPECT_EQ(dir_.Entries(), before) << "nothing written";
      const CipherLibraryStatus status = CipherLibraryState();
      EXPECT_FALSE(status.problem.empty());
      // The word "función" occurs only in the row for missing entry points, so it serves as the
      // mark of the one library that loads and fails afterwards.
      EXPECT_EQ(status.loaded, c.reasonPart.find("función") != std::string::npos)
          << "only the library without entry points loads";
      // When a configured library cannot be loaded, the problem must also lead the user to the
      // setting and its file. The row that does load is left out of this check.
      if (fromSettings && c.reasonPart.find("función") == std::string::npos) {
        EXPECT_NE(status.problem.find("Library="), std::string::npos) << status.problem;
        EXPECT_NE(status.problem.find(Quote(SettingsFilePath())), std::string::npos)
            << status.problem;
      }
    }
  }
  // A refusal must not stick: once the override and the setting are gone, the same process has to
  // find and use the normal library.
  UseCipherLibraryForTesting("");
  WriteSettings("");
  EXPECT_TRUE(Encipher().ok()) << "the normal search works again";
}

TEST_F(CipherLibraryTest, ALibraryIsCheckedWithoutStayingLoaded) {
  EXPECT_TRUE(CheckCipherLibrary(QOR_LIBRARY_PATH).ok());
  const Result missingEntries = CheckCipherLibrary(FAKE_CIPHER_NO_ENTRIES_PATH);
  EXPECT_FALSE(missingEntries.ok());
  EXPECT_NE(missingEntries.reason().find(Quote(FAKE_CIPHER_NO_ENTRIES_PATH)), std::string::npos);
  const Result missing = CheckCipherLibrary(dir_.File("none"));
  EXPECT_NE(missing.reason().find(Quote(dir_.File("none")) + ": no existe"), std::string::npos)
      << missing.reason();
}

#ifdef _WIN32
// The system's own order for a plain "QOR.dll", without the current folder;
// PATH as the loader reads it: quotes dropped, empty and relative entries
// (which name folders below the current one) left out, each folder once.
TEST_F(CipherLibraryTest, TheSearchFollowsTheSystemOrderWithoutTheCurrentFolder) {
  // The buffer starts at MAX_PATH and is cut to the returned length, which excludes the
  // terminating null on success.
  std::wstring system(MAX_PATH, L'\0');
  system.resize(::GetSystemDirectoryW(system.data(), MAX_PATH));
  std::wstring windows(MAX_PATH, L'\0');
  windows.resize(::GetWindowsDirectoryW(windows.data(), MAX_PATH));
  const std::string systemFolder = Utf8(system);
  const std::string windowsFolder = Utf8(windows);
  const ScopedEnvironment path("PATH", "C:\\uno;;\"C:\\dos dos\";relativo;.;.\\sub;C:tres;" +
                                           systemFolder + ";\\\\servidor\\qor;C:\\UNO\\;\"\"");
  std::vector<std::string> folders;
  std::vector<SearchFolder::Kind> kinds;
  for (const SearchFolder& folder : CipherSearchFolders()) {
    folders.push_back(folder.path);
    kinds.push_back(folder.kind);
  }
  std::wstring program(MAX_PATH, L'\0');
  program.resize(::GetModuleFileNameW(nullptr, program.data(), MAX_PATH));
  // Stops here on a wrong count, since the lines below index the list directly.
  ASSERT_EQ(folders.size(), 7U) << ::testing::PrintToString(folders);
  EXPECT_EQ(folders[0], Utf8(std::filesystem::path(program).parent_path()));
  EXPECT_EQ(kinds[0], SearchFolder::Kind::kProgram);
  EXPECT_EQ(folders[1], systemFolder);
  EXPECT_EQ(folders[2], windowsFolder + "\\System");
  EXPECT_EQ(folders[3], windowsFolder);
  EXPECT_EQ(std::vector<std::string>(folders.begin() + 4, folders.end()),
            (std::vector<std::string>{"C:\\uno", "C:\\dos dos", "\\\\servidor\\qor"}));
  EXPECT_EQ(kinds[4], SearchFolder::Kind::kPath);
}
#else
TEST_F(CipherLibraryTest, TheSearchIsBesideTheProgramAndInTheInstallationOnly) {
  // A library dlopen would take from the current folder through an empty
  // entry of LD_LIBRARY_PATH is no candidate: every one is a full path.
  const std::string program =
      std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
  const std::vector<SearchFolder> folders = CipherSearchFolders();
  ASSERT_EQ(folders.size(), 2U);
  EXPECT_EQ(folders[0].kind, SearchFolder::Kind::kProgram);
  EXPECT_EQ(folders[0].path, program);
  EXPECT_EQ(folders[1].kind, SearchFolder::Kind::kInstalled);
  // The installed folder is a sibling of the program's own: a program in /opt/app/bin gives
  // /opt/app/lib/velmora.
  EXPECT_EQ(folders[1].path,
            std::filesystem::path(program).parent_path().string() + "/lib/velmora");
}
#endif

}  // namespace
}  // namespace velmora::platform
