// The qor tool: run in-process through RunQorTool for its messages and files,
// and as the built program for its exit codes.

#include "qor_tool.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <unistd.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "arbitrary_bytes.h"
#include "folder_snapshot.h"
#include "qor/qor.h"
#include "sealed_file.h"
#include "tests/support/file_contents.h"
#include "tests/support/file_security.h"
#ifndef _WIN32
#include "tests/support/hostile_neighbour.h"
#include "tests/support/process_state.h"
#endif
#include "tests/support/scoped_environment.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/test_key.h"
#ifdef _WIN32
#include "tests/support/waiting_pipe.h"
#endif

#ifndef _WIN32
// POSIX leaves the declaration of environ to the program that uses it. RunProgram below walks it
// to hand the child a copy of this environment with one entry replaced.
extern char** environ;
#endif

namespace qor_test {
namespace {

// The variable that names the user's configuration folder, and the folder
// of the settings file below it.
#ifdef _WIN32
constexpr const char* kConfigHomeVariable = "APPDATA";
// Both parts begin with a separator because they are appended straight to the folder's path.
// Backslashes matter here: the tests search the tool's messages for the joined path as text, so a
// forward slash would not match.
constexpr const char* kSettingsBelowHome = "\\Velmora";
constexpr const char* kSettingsFileBelowFolder = "\\velmora.ini";
#else
constexpr const char* kConfigHomeVariable = "XDG_CONFIG_HOME";
// Lower case, unlike the Windows form: file names are usually case-sensitive here, so the spelling
// has to match the tool's own exactly.
constexpr const char* kSettingsBelowHome = "/velmora";
constexpr const char* kSettingsFileBelowFolder = "/velmora.ini";
#endif

// Points the configuration folder elsewhere; the fixture's ScopedEnvironment
// brings the old value back.
void SetConfigHome(const std::string& folder) {
#ifdef _WIN32
  ::_putenv_s(kConfigHomeVariable, folder.c_str());
  ::SetEnvironmentVariableA(kConfigHomeVariable, folder.c_str());
#else
  ::setenv(kConfigHomeVariable, folder.c_str(), 1);
#endif
}

using velmora::testing::Exists;
#ifndef _WIN32
using velmora::testing::PermissionBits;
#endif
using velmora::testing::ReadText;
using velmora::testing::ScopedEnvironment;
using velmora::testing::ScratchDirectory;
using velmora::testing::TryReadText;
using velmora::testing::WriteText;

using velmora::testing::kTestKey;

// Builds the same two lines, CR LF ends included, that the init test expects from the tool. The
// key goes in unchecked, which lets a test write a malformed one.
std::string SettingsText(const std::string& key) { return "[Cipher]\r\nFileKey=" + key + "\r\n"; }

// Points the user's configuration folder at a folder of the test.
class ToolTest : public ::testing::Test {
 protected:
  // Gives a path without creating it. A test that does not call WriteUserSettings starts with no
  // settings file, which is what the init and help tests rely on.
  std::string configHome() const { return folder_.File("config"); }
  std::string settingsFolder() const { return configHome() + kSettingsBelowHome; }
  std::string settingsPath() const { return settingsFolder() + kSettingsFileBelowFolder; }

  // Makes the folders from the outside in, then writes the file with the test's own text. Its
  // permissions are not the ones init would set, so the permission checks on init's work do not go
  // through here.
  void WriteUserSettings(const std::string& text) {
    velmora::testing::MakeFolder(configHome());
    velmora::testing::MakeFolder(settingsFolder());
    WriteText(settingsPath(), text);
  }

  // Runs the tool on the arguments after the program name.
  int Run(const std::vector<std::string>& args) {
    // RunQorTool takes the argc and argv of a main function, so slot 0 holds a program name:
    // Run({"init"}) passes a count of 2. The pointers borrow from args, which outlives the call.
    // No null pointer closes the array; the count alone marks its end.
    std::vector<const char*> argv{"qor"};
    for (const std::string& arg : args) {
      argv.push_back(arg.c_str());
    }
    // Emptied before each run, so that a test looping over cases finds in out_ and err_ just the
    // text of its latest run.
    out_.str("");
    err_.str("");
    return velmora::qor_tool::RunQorTool(static_cast<int>(argv.size()), argv.data(), out_, err_);
  }

  // Has to stay above configHomeVariable_: members are initialized in order of declaration, and
  // that one's initializer calls configHome(), which reads folder_. Destruction runs the other
  // way, so the variable is restored before this member goes.
  ScratchDirectory folder_;
  // Restores the variable after the tests that point it elsewhere as well.
  ScopedEnvironment configHomeVariable_{kConfigHomeVariable, configHome()};
  std::ostringstream out_;
  std::ostringstream err_;
};

TEST_F(ToolTest, EncryptsAndDecryptsWithTheUserSettingsKey) {
  WriteUserSettings(SettingsText(kTestKey));
  const std::string plain = ArbitraryBytes(8190, 50);
  WriteText(folder_.File("Qorconex.tmp"), plain);

  // No key option is given, so the key has to come from the settings file below the folder that
  // the fixture's variable names.
  ASSERT_EQ(Run({"encrypt", folder_.File("Qorconex.tmp"), folder_.File("Qorconex.cfg")}), 0)
      << err_.str();
  ASSERT_EQ(Run({"decrypt", folder_.File("Qorconex.cfg"), folder_.File("out")}), 0) << err_.str();
  EXPECT_EQ(TryReadText(folder_.File("out")), plain);
  // The library itself, with the same key, reads what the tool wrote.
  ASSERT_NE(
      DecryptFile(folder_.File("Qorconex.cfg").c_str(), folder_.File("lib").c_str(), kTestKey), 0);
  EXPECT_EQ(TryReadText(folder_.File("lib")), plain);
}

// No user settings are written in this test, so a successful run shows that the key came from the
// file named by the option. The input is sealed by SealFile rather than by the tool's own encrypt
// command.
TEST_F(ToolTest, TakesTheKeyFromTheFileNamed) {
  const std::string sealed = SealFile(folder_, "Qorconf.cfg", "parameters", kTestKey);
  struct Case {
    const char* name;
    const char* option;
    std::string content;
  };
  // A key file counts up to its first line end, which may be CR LF, LF or absent; the last case
  // shows that later lines are ignored. The LF settings case spells its key out, so it has to stay
  // equal to kTestKey, which sealed the file.
  const Case cases[] = {
      {"settings file", "--settings", SettingsText(kTestKey)},
      {"settings file with LF", "--settings", "[Cipher]\nFileKey=AbCdEfGh\n"},
      {"key file with CR LF", "--key-file", std::string(kTestKey) + "\r\n"},
      {"key file with LF", "--key-file", std::string(kTestKey) + "\n"},
      {"key file without a line end", "--key-file", kTestKey},
      {"key file with more lines", "--key-file",
       std::string(kTestKey) + "\r\nnot part of the key\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each round replaces the key file and removes the former output. Without the removal, a run
    // that wrote nothing could pass on the text left by the case before.
    WriteText(folder_.File("key"), c.content);
    ::unlink(folder_.File("out").c_str());
    EXPECT_EQ(Run({"decrypt", c.option, folder_.File("key"), sealed, folder_.File("out")}), 0)
        << err_.str();
    EXPECT_EQ(TryReadText(folder_.File("out")), "parameters");
  }
}

// Every failure has its exit code and a message on stderr that never shows
// the key, whether it is the right one or a malformed one.
TEST_F(ToolTest, ReportsEachKindOfFailureWithItsExitCode) {
  // Valid user settings stay in place for the whole test. The cases that name a missing or
  // malformed key source therefore also show that the tool does not fall back to this key, while
  // the cases without a key option use it and get as far as the cipher step.
  WriteUserSettings(SettingsText(kTestKey));
  const std::string sealed = SealFile(folder_, "Qorconf.cfg", "parameters", kTestKey);
  // Keeps the first 40 bytes of a file sealed with the right key, so the failure comes from the
  // missing rest and not from the key.
  WriteText(folder_.File("damaged.cfg"), ReadText(sealed).substr(0, 40));
  // The section is there but the FileKey entry is not, which separates this case from a missing
  // settings file.
  WriteText(folder_.File("no-entry.ini"), "[Cipher]\r\nOther=AbCdEfGh\r\n");
  // This key has eight characters like a good one but ends in a digit, so it is refused for its
  // content and not for its length.
  WriteText(folder_.File("bad-key.ini"), SettingsText("AbCdEfG1"));
  WriteText(folder_.File("bad-key.txt"), "AbCdEfG1\n");
  // A well-formed key that did not seal the file. It passes the key check and fails in decryption,
  // so its case expects kExitCipherFailure and a message that names the sealed file, not the key
  // file.
  WriteText(folder_.File("other-key.txt"), "ZyXwVuTs\n");
  const std::string out = folder_.File("out");
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    // Left empty where no path is expected: a search for an empty string succeeds at position 0,
    // so the check in the loop then passes by itself.
    std::string named;  // a path the message must name
  };
  // The cases run from usage errors through key problems to cipher failures. The unknown option
  // case puts the real key on the command line, so a usage message that echoed its arguments would
  // fail the search for keys below.
  const Case cases[] = {
      {"no command", {}, velmora::qor_tool::kExitUsage, ""},
      {"unknown command", {"scramble", sealed, out}, velmora::qor_tool::kExitUsage, ""},
      {"one path", {"decrypt", sealed}, velmora::qor_tool::kExitUsage, ""},
      {"three paths", {"decrypt", sealed, out, out}, velmora::qor_tool::kExitUsage, ""},
      {"empty path", {"decrypt", sealed, ""}, velmora::qor_tool::kExitUsage, ""},
      {"unknown option",
       {"decrypt", "--key", kTestKey, sealed, out},
       velmora::qor_tool::kExitUsage,
       ""},
      {"option without its file",
       {"decrypt", sealed, out, "--settings"},
       velmora::qor_tool::kExitUsage,
       ""},
      {"two key options",
       {"decrypt", "--settings", settingsPath(), "--key-file", folder_.File("other-key.txt"),
        sealed, out},
       velmora::qor_tool::kExitUsage,
       ""},
      {"init with arguments", {"init", settingsPath()}, velmora::qor_tool::kExitUsage, ""},
      {"missing settings file",
       {"decrypt", "--settings", folder_.File("none.ini"), sealed, out},
       velmora::qor_tool::kExitKeyProblem,
       folder_.File("none.ini")},
      {"settings without the entry",
       {"decrypt", "--settings", folder_.File("no-entry.ini"), sealed, out},
       velmora::qor_tool::kExitKeyProblem,
       folder_.File("no-entry.ini")},
      {"malformed key in settings",
       {"encrypt", "--settings", folder_.File("bad-key.ini"), sealed, out},
       velmora::qor_tool::kExitKeyProblem,
       folder_.File("bad-key.ini")},
      {"malformed key file",
       {"decrypt", "--key-file", folder_.File("bad-key.txt"), sealed, out},
       velmora::qor_tool::kExitKeyProblem,
       folder_.File("bad-key.txt")},
      {"missing key file",
       {"decrypt", "--key-file", folder_.File("none.txt"), sealed, out},
       velmora::qor_tool::kExitKeyProblem,
       folder_.File("none.txt")},
      {"key file is a folder",
       {"decrypt", "--key-file", folder_.path(), sealed, out},
       velmora::qor_tool::kExitKeyProblem,
       folder_.path()},
      {"wrong key",
       {"decrypt", "--key-file", folder_.File("other-key.txt"), sealed, out},
       velmora::qor_tool::kExitCipherFailure,
       sealed},
      {"damaged file",
       {"decrypt", folder_.File("damaged.cfg"), out},
       velmora::qor_tool::kExitCipherFailure,
       folder_.File("damaged.cfg")},
      {"missing source",
       {"encrypt", folder_.File("none"), out},
       velmora::qor_tool::kExitCipherFailure,
       folder_.File("none")},
      {"destination folder missing",
       {"encrypt", sealed, folder_.File("none/out")},
       velmora::qor_tool::kExitCipherFailure,
       folder_.File("none/out")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The snapshot is taken anew for each case and compared after the run, so a failed command may
    // leave no output, no partial file and no change to its inputs. This includes the cases that
    // fail after a good key was read.
    const FolderSnapshot before = Snapshot(folder_.path());
    EXPECT_EQ(Run(c.args), c.exitCode);
    EXPECT_EQ(Snapshot(folder_.path()), before);
    EXPECT_FALSE(err_.str().empty());
    EXPECT_NE(err_.str().find(c.named), std::string::npos) << err_.str();
    // All three keys are searched for in every case, whichever one the case uses, and on standard
    // output as well as in the message.
    for (const char* key : {kTestKey, "AbCdEfG1", "ZyXwVuTs"}) {
      EXPECT_EQ(err_.str().find(key), std::string::npos) << "key shown: " << err_.str();
      EXPECT_EQ(out_.str().find(key), std::string::npos) << "key shown: " << out_.str();
    }
    // A usage error brings the usage text along on stderr; asking for help sends the same heading
    // to standard output instead.
    if (c.exitCode == velmora::qor_tool::kExitUsage) {
      EXPECT_NE(err_.str().find("Uso:"), std::string::npos);
    }
  }
}

#ifdef _WIN32
// The Windows form of SpecialFilesFailAtOnce: a pipe that never writes
// stands for the fifo, NUL for the device. The tool runs on a thread of its
// own; one that waits is ended by closing the pipe and fails the test.
TEST_F(ToolTest, PipesAndDevicesFailAtOnce) {
  const std::string keyFile = folder_.File("key");
  WriteText(keyFile, kTestKey);
  const std::string sealed = SealFile(folder_, "Qorconf.cfg", "parameters", kTestKey);
  const std::string out = folder_.File("out");
  constexpr const char* kPipe = "";  // the case's pipe stands here
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
  };
  const Case cases[] = {
      {"pipe as key file",
       {"encrypt", "--key-file", kPipe, sealed, out},
       velmora::qor_tool::kExitKeyProblem},
      {"device as key file",
       {"encrypt", "--key-file", "NUL", sealed, out},
       velmora::qor_tool::kExitKeyProblem},
      {"pipe as settings file",
       {"decrypt", "--settings", kPipe, sealed, out},
       velmora::qor_tool::kExitKeyProblem},
      {"device as settings file",
       {"decrypt", "--settings", "NUL", sealed, out},
       velmora::qor_tool::kExitKeyProblem},
      {"pipe to encrypt",
       {"encrypt", "--key-file", keyFile, kPipe, out},
       velmora::qor_tool::kExitCipherFailure},
      {"pipe to decrypt",
       {"decrypt", "--key-file", keyFile, kPipe, out},
       velmora::qor_tool::kExitCipherFailure},
      {"device to decrypt",
       {"decrypt", "--key-file", keyFile, "NUL", out},
       velmora::qor_tool::kExitCipherFailure},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Made inside the loop so that each case has a pipe of its own: one that was closed to end a
    // waiting run is not used again.
    velmora::testing::WaitingPipe pipe;
    // The table is built before any pipe exists, so the case's arguments are copied and the pipe's
    // path is filled in where the placeholder stands. The copy outlives the call below, whose
    // lambda uses it by reference.
    std::vector<std::string> args = c.args;
    for (std::string& arg : args) {
      if (arg.empty()) arg = pipe.path();
    }
    // An empty result means that the time ran out; otherwise it holds the lambda's answer. The
    // tool runs within this process, so err_ still has its message for the failure text below.
    const std::optional<bool> outcome = pipe.RunWithin(5, [&] { return Run(args) == c.exitCode; });
    // Must be an ASSERT: the next check reads through the optional, which is not allowed when it
    // is empty.
    ASSERT_TRUE(outcome.has_value()) << "the tool waited";
    EXPECT_TRUE(*outcome) << "another exit code: " << err_.str();
    EXPECT_FALSE(Exists(out));
  }
}

// The Windows form of TheToolMakesItselfUndumpable: before the key is read,
// no crash dialog waits with the process's memory for a debugger or a report.
TEST_F(ToolTest, TheToolTurnsTheCrashDialogOff) {
  constexpr UINT kNoCrashDialog = SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX;
  // SetErrorMode returns the former mode, kept here to be put back at the end because the mode
  // belongs to the whole process. Clearing it first matters: flags already set by an earlier run
  // would let the final check pass without the tool doing anything.
  const UINT before = ::SetErrorMode(0);
  EXPECT_EQ(::GetErrorMode() & kNoCrashDialog, 0U);
  // Help needs no key, so this shows that the protection is set up even for a command that never
  // gets to read one.
  EXPECT_EQ(Run({"--help"}), velmora::qor_tool::kExitSuccess);
  EXPECT_EQ(::GetErrorMode() & kNoCrashDialog, kNoCrashDialog);
  ::SetErrorMode(before);
}
#else
// No Windows run of the next two: fifos, devices under /dev and the
// process's dumpability are POSIX's; their Windows forms are just above.
// A fifo or a device where the tool reads a key or a source: it ends at once
// with the failure's exit code (run in a child, so that a tool that waits
// fails the test instead of hanging it).
TEST_F(ToolTest, SpecialFilesFailAtOnce) {
  // Nothing opens this fifo for writing. A plain blocking open for reading would wait for a writer
  // without end, and that is the wait this test looks for.
  const std::string fifo = folder_.File("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string keyFile = folder_.File("key");
  WriteText(keyFile, kTestKey);
  const std::string sealed = SealFile(folder_, "Qorconf.cfg", "parameters", kTestKey);
  const std::string out = folder_.File("out");
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
  };
  // The fifo tests the opening of a file and /dev/zero the reading: the device opens at once but
  // supplies bytes without end, so a reader looking for a line end or the end of the file would
  // not stop.
  const Case cases[] = {
      {"fifo as key file",
       {"encrypt", "--key-file", fifo, sealed, out},
       velmora::qor_tool::kExitKeyProblem},
      {"device as key file",
       {"encrypt", "--key-file", "/dev/zero", sealed, out},
       velmora::qor_tool::kExitKeyProblem},
      {"fifo as settings file",
       {"decrypt", "--settings", fifo, sealed, out},
       velmora::qor_tool::kExitKeyProblem},
      {"fifo to encrypt",
       {"encrypt", "--key-file", keyFile, fifo, out},
       velmora::qor_tool::kExitCipherFailure},
      {"fifo to decrypt",
       {"decrypt", "--key-file", keyFile, fifo, out},
       velmora::qor_tool::kExitCipherFailure},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Run fills out_ and err_ in the child, so its messages do not reach this process; just the
    // comparison's result does. Files are shared, which is why the check for the output file below
    // still works.
    const std::optional<int> outcome =
        velmora::testing::RunWithin(5, [&] { return Run(c.args) == c.exitCode; });
    ASSERT_TRUE(outcome.has_value()) << "the tool waited";
    // The child reports 0 when the lambda returned true, so 0 here means that the exit code
    // matched the case's and is not the tool's own code.
    EXPECT_EQ(*outcome, 0) << "another exit code";
    EXPECT_FALSE(Exists(out));
  }
}

// Before the key is read, the tool keeps its memory out of core files.
TEST_F(ToolTest, TheToolMakesItselfUndumpable) {
  // The order of the && chain is the test: make the process dumpable, confirm the state is 1, run
  // the tool, then expect 0. Without the first two steps, a state left at 0 by an earlier Run in
  // this process could pass unnoticed. Running in a child leaves the test process's own state as
  // it was.
  const std::optional<int> outcome = velmora::testing::RunWithin(5, [&] {
    return velmora::testing::MakeDumpableAgain() && velmora::testing::DumpableState() == 1 &&
           Run({"--help"}) == velmora::qor_tool::kExitSuccess &&
           velmora::testing::DumpableState() == 0;
  });
  ASSERT_TRUE(outcome.has_value());
  EXPECT_EQ(*outcome, 0);
}
#endif

// No settings file exists here, so help has to work without a key. It still names the path where
// the settings would be, which follows the variable set by the fixture.
TEST_F(ToolTest, HelpGoesToStandardOutput) {
  for (const char* option : {"--help", "-h"}) {
    SCOPED_TRACE(option);
    EXPECT_EQ(Run({option}), velmora::qor_tool::kExitSuccess);
    EXPECT_NE(out_.str().find("Uso:"), std::string::npos);
    EXPECT_NE(out_.str().find(settingsPath()), std::string::npos);
    EXPECT_EQ(err_.str(), "");
  }
}

// Neither the configuration folder nor the settings folder exists yet, so init has to make both
// before it can write the file.
TEST_F(ToolTest, InitCreatesAnOwnerOnlySettingsFileWithARandomKey) {
  ASSERT_EQ(Run({"init"}), velmora::qor_tool::kExitSuccess) << err_.str();

#ifdef _WIN32
  EXPECT_TRUE(velmora::testing::IsOwnerOnly(settingsFolder()))
      << velmora::testing::DaclText(settingsFolder());
  EXPECT_TRUE(velmora::testing::IsOwnerOnly(settingsPath()))
      << velmora::testing::DaclText(settingsPath());
#else
  // The bits are compared for equality, so a mode that is merely derived from the umask, such as
  // 0755 for the folder or 0644 for the file, fails.
  EXPECT_EQ(PermissionBits(settingsFolder()), mode_t{0700});
  EXPECT_EQ(PermissionBits(settingsPath()), mode_t{0600});
#endif
  // Needs a name of its own: match holds iterators into this string, so it must live as long as
  // match is read.
  const std::string content = ReadText(settingsPath());
  std::smatch match;
  // regex_match covers the whole text, so anything before, between or after the two lines fails.
  // It is an ASSERT because the key is taken from the match next.
  ASSERT_TRUE(
      std::regex_match(content, match, std::regex("\\[Cipher\\]\r\nFileKey=([A-Za-z]{8})\r\n")))
      << content;
  const std::string key = match[1];
  // The message tells the user where the key is, not what it is.
  EXPECT_NE(out_.str().find(settingsPath()), std::string::npos);
  EXPECT_EQ(out_.str().find(key), std::string::npos) << "key shown";

  // The key it wrote is the one the tool then uses.
  WriteText(folder_.File("plain"), "records");
  ASSERT_EQ(Run({"encrypt", folder_.File("plain"), folder_.File("sealed")}), 0) << err_.str();
  // DecryptFile reports success with a nonzero result, the opposite of the tool's exit code, hence
  // ASSERT_NE here and ASSERT_EQ with 0 above.
  ASSERT_NE(DecryptFile(folder_.File("sealed").c_str(), folder_.File("out").c_str(), key.c_str()),
            0);
  EXPECT_EQ(TryReadText(folder_.File("out")), "records");
}

TEST_F(ToolTest, InitLeavesAnExistingSettingsFileAlone) {
  // The LF line ends and the extra line differ from what init writes, so a file that was
  // rewritten, even with the same key, would show.
  WriteUserSettings("[Cipher]\nFileKey=ZyXwVuTs\n; kept as it is\n");
#ifdef _WIN32
  velmora::testing::GrantEveryoneRead(settingsPath());
  const std::string security = velmora::testing::DaclText(settingsPath());
#else
  // A mode other than the 0600 that init gives a new file, so both a replaced file and one whose
  // permissions were tightened would be noticed.
  ASSERT_EQ(::chmod(settingsPath().c_str(), 0640), 0);
#endif

  // Finding the file already there counts as success, so init can be repeated without harm to the
  // key in use.
  EXPECT_EQ(Run({"init"}), velmora::qor_tool::kExitSuccess);
  EXPECT_EQ(TryReadText(settingsPath()), "[Cipher]\nFileKey=ZyXwVuTs\n; kept as it is\n");
#ifdef _WIN32
  EXPECT_EQ(velmora::testing::DaclText(settingsPath()), security);
#else
  EXPECT_EQ(PermissionBits(settingsPath()), mode_t{0640});
#endif
  EXPECT_NE(out_.str().find(settingsPath()), std::string::npos);
  EXPECT_EQ(out_.str().find("ZyXwVuTs"), std::string::npos);
}

TEST_F(ToolTest, InitFailsWhereNoFolderCanBeMade) {
  WriteText(folder_.File("file"), "a file, not a folder");
  // A regular file now stands where the configuration folder should be, so no folder can be made
  // below it, whatever rights the user has.
  SetConfigHome(folder_.File("file"));
  const FolderSnapshot before = Snapshot(folder_.path());

  EXPECT_EQ(Run({"init"}), velmora::qor_tool::kExitKeyProblem);
  // The message has to give the full path of the settings file that could not be made, not just
  // the folder that stopped it.
  EXPECT_NE(err_.str().find(folder_.File("file") + kSettingsBelowHome + kSettingsFileBelowFolder),
            std::string::npos)
      << err_.str();
  EXPECT_EQ(Snapshot(folder_.path()), before);
}

// A key drawn from 52 letters lacks one case in 1 of 128 draws; a thousand
// keys would all but surely show such a key if the draw allowed it.
TEST_F(ToolTest, InitKeysMixCasesAndDiffer) {
  std::set<std::string> keys;
  // The two lookaheads start at the same place and consume nothing: one asks for a capital
  // somewhere among the letters, the other for a small letter, and the group then takes exactly
  // eight letters. For example, abcdefgh fails the first, while abcdefgH passes both.
  const std::regex mixed(
      "\\[Cipher\\]\r\nFileKey=(?=[A-Za-z]*[A-Z])(?=[A-Za-z]*[a-z])([A-Za-z]{8})\r\n");
  for (int i = 0; i < 1000; ++i) {
    // Each round needs a folder of its own: init leaves an existing settings file alone, so a
    // shared one would give the first key a thousand times.
    SetConfigHome(folder_.File("config" + std::to_string(i)));
    ASSERT_EQ(Run({"init"}), velmora::qor_tool::kExitSuccess) << err_.str();
    const std::string content = ReadText(folder_.File("config" + std::to_string(i)) +
                                         kSettingsBelowHome + kSettingsFileBelowFolder);
    std::smatch match;
    ASSERT_TRUE(std::regex_match(content, match, mixed)) << content;
    keys.insert(match[1]);
  }
  // The set drops duplicates, so its size is 1000 just when all keys differ. With about 5e13
  // possible keys, a chance repeat among a thousand is around one in a hundred million.
  EXPECT_EQ(keys.size(), 1000u);
}

// The built program, run as a user would, with its own configuration folder.
class ToolProgramTest : public ::testing::Test {
 protected:
#ifdef _WIN32
  // CreateProcessW with the output in files; the child inherits the
  // configuration folder set for the call.
  int RunProgram(const std::vector<std::string>& args) {
    const ScopedEnvironment home(kConfigHomeVariable, folder_.File("config"));
    // CreateProcessW takes one string, so the program and each argument are quoted to keep paths
    // with spaces whole. Nothing is escaped, so the arguments must hold no double quote and not
    // end in a backslash.
    std::wstring commandLine = L"\"" + Wide(QOR_TOOL_PATH) + L"\"";
    for (const std::string& arg : args) commandLine += L" \"" + Wide(arg) + L"\"";
    // The TRUE makes the two file handles inheritable. The child gets them just because
    // CreateProcessW is also told to let handles be inherited; both settings are needed.
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const std::string outPath = folder_.File("stdout");
    const std::string errPath = folder_.File("stderr");
    HANDLE out = ::CreateFileW(Wide(outPath).c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                               CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    HANDLE err = ::CreateFileW(Wide(errPath).c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                               CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    // Without this flag the three standard handles set below would be ignored.
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    // With no separate application name, the program is taken from the quoted start of the command
    // line. CreateProcessW may write into that buffer, so it gets data() of a string that is not
    // const. This process's own file handles are closed right after; the child has its copies.
    const bool started = ::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0,
                                          nullptr, nullptr, &startup, &process) != 0;
    ::CloseHandle(out);
    ::CloseHandle(err);
    if (!started) {
      ADD_FAILURE() << "cannot start " << QOR_TOOL_PATH;
      return -1;
    }
    ::WaitForSingleObject(process.hProcess, INFINITE);
    // Read after the wait, because for a process still running the call reports STILL_ACTIVE
    // instead of an exit code.
    DWORD exitCode = 0;
    ::GetExitCodeProcess(process.hProcess, &exitCode);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    stdout_ = ReadText(outPath);
    stderr_ = ReadText(errPath);
    return static_cast<int>(exitCode);
  }

  // Going through u8string makes the path class read the bytes as UTF-8; a plain string would be
  // read in the system's code page and could spoil letters outside ASCII.
  static std::wstring Wide(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end())).wstring();
  }
#else
  int RunProgram(const std::vector<std::string>& args) {
    // The test's folder goes in first and an inherited entry of the same name is left out below,
    // since with two entries it would be unclear which one the child sees. This process's own
    // environment is not touched.
    std::vector<std::string> env{"XDG_CONFIG_HOME=" + folder_.File("config")};
    for (char** entry = environ; *entry != nullptr; ++entry) {
      // Searching backwards from position 0 can match just at the start, so this is a prefix test;
      // a variable that merely contains the text is kept.
      if (std::string(*entry).rfind("XDG_CONFIG_HOME=", 0) != 0) {
        env.emplace_back(*entry);
      }
    }
    // Filled once env is complete: a later insertion could move the strings and leave these
    // pointers dangling. The same holds for argStrings and argv below.
    std::vector<char*> envp;
    for (std::string& entry : env) {
      envp.push_back(entry.data());
    }
    // posix_spawn gets no count, so a null pointer has to end this array, and argv as well.
    envp.push_back(nullptr);
    std::vector<std::string> argStrings{QOR_TOOL_PATH};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : argStrings) {
      argv.push_back(arg.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string outPath = folder_.File("stdout");
    const std::string errPath = folder_.File("stderr");
    // The child opens descriptors 1 and 2 itself before the program starts, and truncation clears
    // the output of the previous run.
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    pid_t pid = 0;
    // posix_spawn returns the error number itself, with 0 for success, so the result is compared
    // with 0 and not with -1.
    const int spawned =
        ::posix_spawn(&pid, QOR_TOOL_PATH, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
      ADD_FAILURE() << "cannot start " << QOR_TOOL_PATH;
      return -1;
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    stdout_ = ReadText(outPath);
    stderr_ = ReadText(errPath);
    // A child ended by a signal has no exit code. The -1 stands for that and matches no code that
    // the tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
#endif

  ScratchDirectory folder_;
  std::string stdout_;
  std::string stderr_;
};

TEST_F(ToolProgramTest, ExitCodes) {
  WriteText(folder_.File("plain"), ArbitraryBytes(1298, 60));
  struct Step {
    const char* name;
    std::vector<std::string> args;
    // Plain numbers instead of the kExit constants, so a constant whose value changed would show
    // here. As the steps use them, 1 is a cipher failure, 2 a usage error and 3 a key problem.
    int exitCode;
  };
  // In order: the settings file is missing until init creates it.
  const Step steps[] = {
      {"help", {"--help"}, 0},
      {"bad arguments", {"encrypt", folder_.File("plain")}, 2},
      {"no settings file yet", {"encrypt", folder_.File("plain"), folder_.File("sealed")}, 3},
      {"init", {"init"}, 0},
      {"init again", {"init"}, 0},
      {"encrypt", {"encrypt", folder_.File("plain"), folder_.File("sealed")}, 0},
      {"decrypt", {"decrypt", folder_.File("sealed"), folder_.File("out")}, 0},
      {"decrypt a plain file", {"decrypt", folder_.File("plain"), folder_.File("out2")}, 1},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    EXPECT_EQ(RunProgram(step.args), step.exitCode) << stderr_;
    // Ties the two together in both directions: a successful step leaves stderr empty, and a
    // failing one has to say something there.
    EXPECT_EQ(stderr_.empty(), step.exitCode == 0) << stderr_;
  }
  // Calls ArbitraryBytes again with the arguments used for the source, which works because the
  // same arguments give the same bytes.
  EXPECT_EQ(TryReadText(folder_.File("out")), ArbitraryBytes(1298, 60));
  EXPECT_FALSE(Exists(folder_.File("out2")));
}

}  // namespace
}  // namespace qor_test
