// Where the qor tool finds the cipher library: qor init --library, the
// search as the built program meets it (copied alone into a folder, with a
// library planted in the current folder), and qor doctor against good and
// broken libraries.

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "doctor_command.h"
#include "folder_snapshot.h"
#include "platform/cipher_library.h"
#include "qor_tool.h"
#include "sealed_file.h"
#include "tests/support/file_contents.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/test_key.h"

#ifndef _WIN32
// POSIX leaves it to the program to declare this variable. RunTool passes it to posix_spawn, which
// is how the variables set by the fixture and the tests reach the copied tool.
extern char** environ;
#endif

namespace qor_test {
namespace {

using velmora::testing::kTestKey;
using velmora::testing::ReadText;
using velmora::testing::ScopedEnvironment;
using velmora::testing::ScratchDirectory;
using velmora::testing::TryReadText;
using velmora::testing::WriteText;

#ifdef _WIN32
constexpr const char* kConfigHomeVariable = "APPDATA";
// Starts with the separator because settingsPath() appends it directly to configHome(), the folder
// that kConfigHomeVariable names to the tool.
constexpr const char* kSettingsBelowHome = "\\Velmora\\velmora.ini";
constexpr const char* kToolName = "qor.exe";
constexpr char kSeparator = '\\';
#else
constexpr const char* kConfigHomeVariable = "XDG_CONFIG_HOME";
constexpr const char* kSettingsBelowHome = "/velmora/velmora.ini";
constexpr const char* kToolName = "qor";
constexpr char kSeparator = '/';
#endif
constexpr const char* kLibraryName = velmora::platform::kCipherLibraryName;

// Reads the bytes as UTF-8. On Windows a path built straight from a std::string would go through
// the code page, and names such as "Señal Ñandú" could come out changed.
std::filesystem::path Native(const std::string& utf8) { return std::filesystem::u8path(utf8); }

// In C++20 u8string() yields char8_t text, which does not convert to std::string, so the bytes are
// copied over one by one.
std::string Utf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

void MakeFolders(const std::string& path) { std::filesystem::create_directories(Native(path)); }

// Without overwrite_existing, copy_file reports an error when the target is already there. The
// target's folder must exist beforehand, hence the MakeFolders calls ahead of the copies.
void CopyFile(const std::string& from, const std::string& to) {
  std::filesystem::copy_file(Native(from), Native(to),
                             std::filesystem::copy_options::overwrite_existing);
}

// The quotation marks the tool puts around paths. Searching for the quoted form matches a whole
// path: «/x/bin» is not found inside «/x/bin/qor».
std::string Quote(const std::string& text) { return "«" + text + "»"; }

// Ends with a line break so that a test can append a further line of the same section, such as
// "Library=...", without adding one first.
std::string KeySettings() { return std::string("[Cipher]\r\nFileKey=") + kTestKey + "\r\n"; }

// The user's configuration and data folders in the test's own directory;
// each test starts from the normal library search and leaves it behind.
class LibraryToolTest : public ::testing::Test {
 protected:
  LibraryToolTest() { velmora::platform::UseCipherLibraryForTesting(""); }
  ~LibraryToolTest() override { velmora::platform::UseCipherLibraryForTesting(""); }

  std::string configHome() const { return folder_.File("config"); }
  std::string dataHome() const { return folder_.File("data"); }
  std::string settingsPath() const { return configHome() + kSettingsBelowHome; }

  void WriteSettings(const std::string& text) {
    // Creates the parent first, so a test can write settings before any run of the tool has made
    // the configuration folder.
    MakeFolders(Utf8(Native(settingsPath()).parent_path()));
    WriteText(settingsPath(), text);
  }

  int Run(const std::vector<std::string>& args) {
    // The library of the last run is forgotten: each run is a new process.
    velmora::platform::UseCipherLibraryForTesting("");
    // argv borrows the characters of args, which outlive the call. No null pointer closes the
    // array, so argc alone bounds it: {"doctor", path} gives three entries.
    std::vector<const char*> argv{"qor"};
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    // Both streams are emptied before the run, so the checks that follow see the text of the
    // latest run and not of earlier ones.
    out_.str("");
    err_.str("");
    return velmora::qor_tool::RunQorTool(static_cast<int>(argv.size()), argv.data(), out_, err_);
  }

  // A working directory with both record files enciphered under the key.
  std::string MakeWorkDirectory(const ScratchDirectory& work) {
    // The sizes come back in the doctor's report: it must speak of 1298 bytes for the first file
    // and 2 * 315 = 630 for the second. Change them here and the expected lines must follow.
    SealFile(work, "Qorconf.cfg", std::string(1298, 'p'), kTestKey);
    SealFile(work, "Qorconex.cfg", std::string(2 * 315, 'c'), kTestKey);
    return work.path();
  }

  // What the data folder holds: the scratch copies must all be gone.
  FolderSnapshot DataFolder() const {
    // A run that needed no scratch copy may not have created the folder at all. That counts as an
    // empty snapshot, and the loops over it then have nothing to object to.
    return std::filesystem::exists(Native(dataHome())) ? Snapshot(dataHome()) : FolderSnapshot{};
  }

  // Must stay the first member: the two environment variables below are initialised from
  // configHome() and dataHome(), which read folder_. Destruction runs in reverse, so the variables
  // go before the folder they point to.
  ScratchDirectory folder_;
  ScopedEnvironment configHomeVariable_{kConfigHomeVariable, configHome()};
  ScopedEnvironment dataHomeVariable_{velmora::testing::kDataHomeVariable, dataHome()};
  std::ostringstream out_;
  std::ostringstream err_;
};

TEST_F(LibraryToolTest, InitWritesTheLibraryItWasGiven) {
  // A new settings file: the key and Library=.
  ASSERT_EQ(Run({"init", "--library", QOR_LIBRARY_PATH}), velmora::qor_tool::kExitSuccess)
      << err_.str();
  const std::string created = ReadText(settingsPath());
  EXPECT_NE(created.find("FileKey="), std::string::npos);
  // As given; on Windows, with the system's separators.
  const std::string library = Utf8(Native(QOR_LIBRARY_PATH).make_preferred());
  // The line breaks on both sides make this a check for a complete line, so extra text before
  // "Library=" or after the path would fail it.
  EXPECT_NE(created.find("\r\nLibrary=" + library + "\r\n"), std::string::npos) << created;
  EXPECT_NE(out_.str().find(Quote(library)), std::string::npos) << out_.str();

  // An existing one keeps its key and every other line; a relative path is
  // written as the full path it names now.
  WriteSettings(KeySettings() + "; nota\r\n");
  // The folder name has a space in it, and the expected line below holds the path bare, with no
  // quotes around it.
  const std::string copy = folder_.File("QOR sistema") + kSeparator + kLibraryName;
  MakeFolders(folder_.File("QOR sistema"));
  CopyFile(QOR_LIBRARY_PATH, copy);
  // The current folder belongs to the whole process. It is put back before the ASSERT on the exit
  // code, because a failing ASSERT leaves the test at once and later tests would start inside a
  // scratch folder.
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(Native(folder_.path()));
  const int code =
      Run({"init", "--library", std::string("QOR sistema") + kSeparator + kLibraryName});
  std::filesystem::current_path(before);
  ASSERT_EQ(code, velmora::qor_tool::kExitSuccess) << err_.str();
  // Compares the complete file, so a lost comment line, a changed key or a second Library= line
  // would show. The new line goes after the existing ones.
  EXPECT_EQ(ReadText(settingsPath()), KeySettings() + "; nota\r\nLibrary=" + copy + "\r\n");

  // And that is the library the tool then loads.
  WriteText(folder_.File("plain"), "records");
  ASSERT_EQ(Run({"encrypt", folder_.File("plain"), folder_.File("sealed")}), 0) << err_.str();
  // Run resets the library before a run and not after it, so this state still describes the
  // encrypt run above. That run got its library from the Library= line just written.
  EXPECT_EQ(velmora::platform::CipherLibraryState().path, copy);
}

TEST_F(LibraryToolTest, InitRefusesWhatIsNoCipherLibraryAndWritesNothing) {
  MakeFolders(folder_.File("folder.dll"));
  // Opens with the two letters that start a Windows executable, so looking at the first bytes
  // would not be enough to refuse it.
  WriteText(folder_.File("text.dll"), "MZ but nothing more\n");
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    // Text the error output must contain: the offending path, the entry point that was not found,
    // or the option used wrongly.
    std::string named;
  };
  const std::string missing = folder_.File("none") + kSeparator + kLibraryName;
  // Two kinds of refusal are told apart: a well-formed command whose path is no usable library
  // ends with kExitKeyProblem, while a missing, empty or surplus path ends with kExitUsage. The
  // word size case exists only where the build defines a library for it.
  const Case cases[] = {
      {"missing file", {"init", "--library", missing}, velmora::qor_tool::kExitKeyProblem, missing},
      {"a folder",
       {"init", "--library", folder_.File("folder.dll")},
       velmora::qor_tool::kExitKeyProblem,
       folder_.File("folder.dll")},
      {"no library",
       {"init", "--library", folder_.File("text.dll")},
       velmora::qor_tool::kExitKeyProblem,
       folder_.File("text.dll")},
      {"without the entry points",
       {"init", "--library", FAKE_CIPHER_NO_ENTRIES_PATH},
       velmora::qor_tool::kExitKeyProblem,
       "EncryptFile"},
#ifdef OTHER_WORD_SIZE_CIPHER_PATH
      {"the other word size",
       {"init", "--library", OTHER_WORD_SIZE_CIPHER_PATH},
       velmora::qor_tool::kExitKeyProblem,
       "64 bits"},
#endif
      {"no path", {"init", "--library"}, velmora::qor_tool::kExitUsage, "--library"},
      {"an empty path", {"init", "--library", ""}, velmora::qor_tool::kExitUsage, "--library"},
      {"two paths",
       {"init", "--library", missing, missing},
       velmora::qor_tool::kExitUsage,
       "--library"},
  };
  // Without a settings file the snapshots show that none is created; with one, that its content
  // stays as it was.
  for (const bool settingsExist : {false, true}) {
    SCOPED_TRACE(settingsExist ? "settings file there" : "no settings file");
    if (settingsExist) WriteSettings(KeySettings());
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      // Taken anew for each case and over the whole scratch folder, so a stray write is blamed on
      // the case that made it, wherever below the folder it lands.
      const FolderSnapshot before = Snapshot(folder_.path());
      EXPECT_EQ(Run(c.args), c.exitCode);
      EXPECT_NE(err_.str().find(c.named), std::string::npos) << err_.str();
      EXPECT_EQ(Snapshot(folder_.path()), before) << "nothing written";
    }
  }
}

TEST_F(LibraryToolTest, DoctorFindsAllInOrderWithoutTouchingTheWorkingDirectory) {
  WriteSettings(KeySettings());
  // A scratch folder apart from folder_, so whatever the tool does in its configuration and data
  // folders cannot disturb the comparison of this one.
  const ScratchDirectory work;
  MakeWorkDirectory(work);
  const FolderSnapshot before = Snapshot(work.path());

  EXPECT_EQ(Run({"doctor", work.path()}), velmora::qor_tool::kExitSuccess)
      << out_.str() << err_.str();
  const std::string report = out_.str();
  // Asked of the library code itself after the run, so the test need not know which place the
  // normal search found the library in.
  const std::string loaded = velmora::platform::CipherLibraryState().path;
  EXPECT_NE(report.find("bien:  se carga " + Quote(loaded)), std::string::npos) << report;
  // Checks that each line is present, not where it stands. The 630 is the size MakeWorkDirectory
  // gave the second file.
  for (const char* line : {"la función EncryptFile está", "la función DecryptFile está",
                           "la entrada FileKey se puede leer",
                           "Qorconf.cfg: descifrar, cifrar y "
                           "descifrar devuelve los mismos 1298 bytes",
                           "Qorconex.cfg: descifrar, cifrar y descifrar devuelve los mismos 630",
                           "Qorconex.cfg: unos datos nuevos, cifrados y descifrados, vuelven"}) {
    EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;
  }
  EXPECT_EQ(report.find("FALLO"), std::string::npos) << report;
  EXPECT_EQ(report.find(kTestKey), std::string::npos) << "the key is never shown";
  EXPECT_EQ(Snapshot(work.path()), before);
  // A snapshot gives "<folder>" as the content of a folder. Folders may therefore remain, but one
  // leftover file, even an empty one, fails the check.
  for (const auto& [path, content] : DataFolder()) {
    EXPECT_EQ(content, "<folder>") << path << " left behind";
  }

  // Without a working directory: the library and the key only.
  EXPECT_EQ(Run({"doctor"}), velmora::qor_tool::kExitSuccess) << out_.str();
  const std::vector<std::string> helps[] = {{"doctor", "--help"}, {"--help"}};
  for (const std::vector<std::string>& help : helps) {
    EXPECT_EQ(Run(help), velmora::qor_tool::kExitSuccess);
    // The size tells the two calls apart in a failure message: 2 is "doctor --help", 1 is plain
    // "--help".
    EXPECT_NE(out_.str().find("qor doctor [CARPETA]"), std::string::npos) << help.size();
  }
  EXPECT_EQ(Run({"doctor", work.path(), work.path()}), velmora::qor_tool::kExitUsage);
}

TEST_F(LibraryToolTest, DoctorNamesWhatIsWrong) {
  struct Case {
    const char* name;
    std::string settings;
    // True seals both record files. False seals Qorconf.cfg alone, so the doctor has a good first
    // file and must report Qorconex.cfg as absent.
    bool sealedFiles;
    std::string expected;  // in the report's FALLO line
  };
  // Each case spoils one thing and leaves the rest good, so the expected line can be put down to
  // that cause. Cases with no Library= line use the library that the normal search finds.
  const Case cases[] = {
      {"a library without the entry points",
       KeySettings() + "Library=" + FAKE_CIPHER_NO_ENTRIES_PATH + "\r\n", true,
       "FALLO: la función EncryptFile no está."},
      {"a missing library", KeySettings() + "Library=" + folder_.File("none.dll") + "\r\n", true,
       "FALLO: no se pudo cargar la biblioteca de cifrado " + Quote(folder_.File("none.dll"))},
      {"a decipherment that leaves nothing",
       KeySettings() + "Library=" + FAKE_CIPHER_DECRYPT_LEAVES_NOTHING_PATH + "\r\n", true,
       "FALLO: Qorconf.cfg: el descifrado no dejó datos"},
      {"an encipherment of other bytes", KeySettings() + "Library=" + MANGLING_CIPHER_PATH + "\r\n",
       true, "FALLO: Qorconf.cfg: descifrar, cifrar y descifrar no devuelve los mismos datos"},
      // A file left as it was (results go unexamined):
      // either way new records would not be written.
      {"an encipherment that writes nothing",
       KeySettings() + "Library=" + FAKE_CIPHER_ENCRYPT_WRITES_NOTHING_PATH + "\r\n", true,
       "FALLO: Qorconf.cfg: "},
      {"no key", "[Cipher]\r\n", true, "FALLO: El archivo de ajustes"},
      {"a record file missing", KeySettings(), false, "FALLO: Qorconex.cfg: no está"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Settings and working directory are set up again for every case, so nothing carries over from
    // the one before.
    WriteSettings(c.settings);
    const ScratchDirectory work;
    if (c.sealedFiles) {
      MakeWorkDirectory(work);
    } else {
      SealFile(work, "Qorconf.cfg", std::string(1298, 'p'), kTestKey);
    }
    const FolderSnapshot before = Snapshot(work.path());
    EXPECT_EQ(Run({"doctor", work.path()}), velmora::qor_tool::kExitDoctorFound);
    EXPECT_NE(out_.str().find(c.expected), std::string::npos) << out_.str();
    EXPECT_NE(out_.str().find("Hay problemas"), std::string::npos);
    EXPECT_EQ(Snapshot(work.path()), before) << "the working directory is never written";
    // The scratch copies must be gone after a failed check too, not just after a good run.
    for (const auto& [path, content] : DataFolder()) {
      EXPECT_EQ(content, "<folder>") << path << " left behind";
    }
  }
}

// The built tool copied alone into a folder of its own, as on a machine
// whose library is elsewhere, and run from another folder.
class LibrarySearchProgramTest : public LibraryToolTest {
 protected:
  // The base class is built first, so folder_ and the environment variables are ready here. No
  // library is copied: a test that wants one beside the program puts it there itself.
  LibrarySearchProgramTest() {
    MakeFolders(bin());
    CopyFile(QOR_TOOL_PATH, tool());
    MakeFolders(current());
  }

  std::string bin() const { return folder_.File("bin"); }
  std::string tool() const { return bin() + kSeparator + kToolName; }
  std::string current() const { return folder_.File("actual"); }

  // Runs the copied tool with the current folder current(); the
  // environment is this process's.
  int RunTool(const std::vector<std::string>& args) {
    // Standard output and standard error both go to this file, which is read once the tool has
    // ended. Unlike a pipe, a file cannot fill up and stall the tool while the test waits. It lies
    // outside current(), the folder the tool runs in.
    const std::string outPath = folder_.File("stdout");
#ifdef _WIN32
    // Windows passes one string, not a list, so every part is quoted to keep paths with spaces
    // whole. Nothing is escaped: an argument must contain no quote and must not end in a
    // backslash.
    std::wstring commandLine = L"\"" + Native(tool()).wstring() + L"\"";
    for (const std::string& arg : args) commandLine += L" \"" + Native(arg).wstring() + L"\"";
    // The TRUE makes the file handle inheritable. Together with the TRUE given to CreateProcessW
    // it lets the tool write to a file that this process opened.
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE out = ::CreateFileW(Native(outPath).wstring().c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                               &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = out;
    startup.hStdError = out;
    PROCESS_INFORMATION process{};
    // CreateProcessW may modify the command line, so it gets the writable buffer of commandLine.
    // With no separate program name, the quoted first part says what to start.
    const bool started =
        ::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                         Native(current()).wstring().c_str(), &startup, &process) != 0;
    ::CloseHandle(out);
    if (!started) {
      ADD_FAILURE() << "cannot start " << tool();
      return -1;
    }
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = 0;
    ::GetExitCodeProcess(process.hProcess, &exitCode);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    output_ = ReadText(outPath);
    return static_cast<int>(exitCode);
#else
    // posix_spawn wants pointers to non-const characters, hence the copies. The pointers are taken
    // after the last insertion, since a growing vector moves its strings and would leave them
    // dangling.
    std::vector<std::string> argStrings{tool()};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : argStrings) argv.push_back(arg.data());
    argv.push_back(nullptr);
    // The child performs these actions in the order they are added: open the file as descriptor 1,
    // make 2 a duplicate of it, then change folder. As a duplicate, 2 shares the file position, so
    // the two streams do not overwrite each other.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addchdir_np(&actions, current().c_str());
    pid_t pid = 0;
    // posix_spawn returns the error number itself, so zero means the child was started.
    const int spawned =
        ::posix_spawn(&pid, tool().c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
      ADD_FAILURE() << "cannot start " << tool();
      return -1;
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    output_ = ReadText(outPath);
    // A tool ended by a signal has no exit code. It gives -1, which cannot be mistaken for one
    // because WEXITSTATUS yields 0 to 255.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
  }

  // What the last RunTool printed on both streams together. It keeps its earlier text when the
  // tool could not be started.
  std::string output_;
};

TEST_F(LibrarySearchProgramTest, StartsWithoutALibraryAndNeverTakesOneFromTheCurrentFolder) {
  // The stand-in planted in the current folder: it would work if loaded.
  CopyFile(QOR_LIBRARY_PATH, current() + kSeparator + kLibraryName);
#ifdef _WIN32
  // And in the folders an empty, "." or relative PATH entry would name.
  MakeFolders(current() + "\\sub");
  CopyFile(QOR_LIBRARY_PATH, current() + "\\sub\\" + kLibraryName);
  // The usual PATH stays in front; the additions are an empty entry, ".", "sub" and ".\sub", all
  // of them relative to the current folder.
  const ScopedEnvironment path("PATH", std::string(std::getenv("PATH")) + ";;.;sub;.\\sub");
#else
  // The dynamic loader takes both the empty entry before the first colon and "." as the current
  // folder, where the planted library lies.
  const ScopedEnvironment path("LD_LIBRARY_PATH", ":.:sub");
#endif
  // init needs no library at all.
  ASSERT_EQ(RunTool({"init"}), velmora::qor_tool::kExitSuccess) << output_;
  // init has just written a key, so the problem the doctor finds here is the library and not
  // missing settings.
  EXPECT_EQ(RunTool({"doctor"}), velmora::qor_tool::kExitDoctorFound) << output_;
  EXPECT_NE(output_.find("no se pudo cargar la biblioteca de cifrado " + Quote(kLibraryName)),
            std::string::npos)
      << output_;
  EXPECT_NE(output_.find("junto al programa (" + Quote(bin()) + ")"), std::string::npos) << output_;
  EXPECT_NE(output_.find("Library="), std::string::npos) << output_;
  // The current folder must not even be listed among the places searched. The closing quotation
  // mark keeps longer paths below it from matching.
  EXPECT_EQ(output_.find(Quote(current())), std::string::npos) << output_;
  EXPECT_EQ(output_.find("se carga"), std::string::npos) << output_;
  WriteText(folder_.File("plain"), "records");
  EXPECT_EQ(RunTool({"encrypt", folder_.File("plain"), folder_.File("sealed")}),
            velmora::qor_tool::kExitCipherFailure)
      << output_;
  // A failed encryption must leave no output file that could be taken for a sealed one.
  EXPECT_FALSE(velmora::testing::Exists(folder_.File("sealed")));
}

// The library is handed the paths as given, whatever their letters: on
// Windows the command line reaches the tool in UTF-16, not in the code page.
TEST_F(LibrarySearchProgramTest, PathsOutsideASCIIReachTheLibrary) {
  WriteSettings(KeySettings());
  // Placed beside the program, so the search finds it and the test turns on the file names alone.
  CopyFile(QOR_LIBRARY_PATH, bin() + kSeparator + kLibraryName);
  const std::string folder = folder_.File("Señal Ñandú");
  MakeFolders(folder);
  const std::string plain = folder + kSeparator + "registros ñ.bin";
  const std::string sealed = folder + kSeparator + "Qorconf ñ.cfg";
  const std::string back = folder + kSeparator + "vuelta ñ.bin";
  WriteText(plain, "records");
  // Letters outside ASCII stand in both the folder and the file names. The round trip needs both
  // runs to open the right files: encrypt writes sealed, and decrypt reads it under the same name.
  ASSERT_EQ(RunTool({"encrypt", plain, sealed}), velmora::qor_tool::kExitSuccess) << output_;
  ASSERT_EQ(RunTool({"decrypt", sealed, back}), velmora::qor_tool::kExitSuccess) << output_;
  EXPECT_EQ(TryReadText(back), "records");
}

TEST_F(LibrarySearchProgramTest, TheSettingThenTheSearchInItsOrder) {
  // The places are filled from the weakest to the strongest and earlier copies stay where they
  // are. Every later doctor run thus has a real choice, and the path it reports shows which place
  // wins.
  WriteSettings(KeySettings());
  const std::string place = folder_.File("QOR");
  MakeFolders(place);
  CopyFile(QOR_LIBRARY_PATH, place + kSeparator + kLibraryName);
#ifdef _WIN32
  // A PATH entry in quotes, as installers write them, counts without them.
  const ScopedEnvironment path("PATH", std::string(std::getenv("PATH")) + ";\"" + place + "\"");
  const std::string found = place + "\\" + kLibraryName;
#else
  // The folder an installation keeps the library in.
  const std::string installed = folder_.File("lib") + "/velmora";
  MakeFolders(installed);
  CopyFile(QOR_LIBRARY_PATH, installed + "/" + kLibraryName);
  const std::string found = installed + "/" + kLibraryName;
#endif
  EXPECT_EQ(RunTool({"doctor"}), velmora::qor_tool::kExitSuccess) << output_;
  EXPECT_NE(output_.find("se carga " + Quote(found)), std::string::npos) << output_;

  // Beside the program comes first.
  CopyFile(QOR_LIBRARY_PATH, bin() + kSeparator + kLibraryName);
  EXPECT_EQ(RunTool({"doctor"}), velmora::qor_tool::kExitSuccess) << output_;
  EXPECT_NE(output_.find("se carga " + Quote(bin() + kSeparator + kLibraryName)), std::string::npos)
      << output_;

  // Library= before all of them.
  const std::string chosen = folder_.File("elegida") + kSeparator + kLibraryName;
  MakeFolders(folder_.File("elegida"));
  CopyFile(QOR_LIBRARY_PATH, chosen);
  // The libraries found before are still in place, so loading this one shows that the setting
  // outranks the search.
  WriteSettings(KeySettings() + "Library=" + chosen + "\r\n");
  EXPECT_EQ(RunTool({"doctor"}), velmora::qor_tool::kExitSuccess) << output_;
  EXPECT_NE(output_.find("se carga " + Quote(chosen)), std::string::npos) << output_;
}

}  // namespace
}  // namespace qor_test
