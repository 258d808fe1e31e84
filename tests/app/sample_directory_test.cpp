// velmora-sample's writer: a working directory the program opens and saves
// without a complaint, written only where nothing would be lost.
#include "app/sample_directory.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "store/file_key.h"
#include "store/text.h"
#include "store/work_store.h"
#include "tests/support/file_contents.h"
#include "tests/support/scratch_directory.h"
#include "window/frmMain.h"
#include "window/memory/controls.h"
#include "window/texts.h"
#include "work_dir.h"

#ifndef _WIN32
#include "tests/support/hostile_neighbour.h"
#endif

namespace velmora::app {
namespace {

namespace fs = std::filesystem;
using window::testing::kKey;
using window::testing::WorkDir;

// Keeps the failure texts in the order they arrive, so a test can check both that a failure was
// reported and that a success stayed silent.
class RecordingSink final : public store::FailureSink {
 public:
  void ShowFailure(const std::string& text) override { messages.push_back(text); }
  std::vector<std::string> messages;
};

class SampleDirectoryTest : public ::testing::Test {
 protected:
  // Usable in every test but one, which makes its own. The store and the form are each handed a
  // Copy(), so this one stays available to the test.
  const store::FileKey key = store::FileKey::FromText(kKey);
  RecordingSink sink;
  WorkDir dir{"muestra"};
};

TEST_F(SampleDirectoryTest, TheStoreReadsBackWhatTheSampleHolds) {
  const std::string folder = dir.path() + "/nueva/muestra";  // parents made as needed
  ASSERT_EQ(WriteSampleDirectory(folder, key, sink, false), SampleOutcome::kWritten);
  // The streamed text is evaluated just when the assertion fails, that is, when there is a message
  // for front() to return.
  ASSERT_TRUE(sink.messages.empty()) << sink.messages.front();

  // Reads through the store rather than comparing bytes, so the test shows that the files are
  // usable with the key they were written with.
  store::WorkStore reader(key.Copy(), sink);
  store::ParametersRecord parameters;
  ASSERT_TRUE(reader.GetParameters(folder, parameters));
  const SampleAccount& account = SampleAccountValues();
  // Trimmed equality also shows that no value was cut to its field's width.
  EXPECT_EQ(store::TrimSpaces(parameters.User()), account.user);
  EXPECT_EQ(store::TrimSpaces(parameters.Password()), account.password);
  EXPECT_EQ(store::TrimSpaces(parameters.RasUser()), account.rasUser);
  EXPECT_EQ(store::TrimSpaces(parameters.RasPassword()), account.rasPassword);
  EXPECT_EQ(reader.GetMailUser(folder), account.mailUser);

  // The connections arrive together with a count, and just the first count entries are compared.
  store::Connections connections{};
  int count = 0;
  ASSERT_TRUE(reader.GetConfigurations(folder, connections, count));
  const std::vector<store::ConnectionRow>& rows = SampleConnections();
  // An ASSERT, because the loop below indexes rows up to count; a larger count would read past its
  // end.
  ASSERT_EQ(count, static_cast<int>(rows.size()));
  ASSERT_GE(count, 3);
  // Slots count from 1 and the containers from 0: slot 1 compares connections[0] with rows[0] and
  // expects record number 1.
  for (int slot = 1; slot <= count; ++slot) {
    SCOPED_TRACE(slot);
    const store::ConnectionRecord& record = connections[static_cast<std::size_t>(slot - 1)];
    const store::ConnectionRow& row = rows[static_cast<std::size_t>(slot - 1)];
    EXPECT_EQ(record.RecordNumber(), slot);
    EXPECT_EQ(store::TrimSpaces(record.Type()), row.type);
    EXPECT_EQ(store::TrimSpaces(record.ConnectionName()), row.connectionName);
    EXPECT_EQ(store::TrimSpaces(record.Server()), row.server);
    EXPECT_EQ(store::TrimSpaces(record.Address()), row.address);
    // The row holds its port as text and the record as a number, so the number is turned into text
    // for the comparison.
    EXPECT_EQ(std::to_string(record.Port()), row.port);
  }
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  // Directory iteration has no fixed order. The expected list is in byte order, where the capital
  // Q comes before the small c, and a leftover file of any other name would fail the comparison.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Qorconex.cfg", "Qorconf.cfg", "config.ini"}));
}

// A new user's first steps: open the sample, press Grabar.
TEST_F(SampleDirectoryTest, TheProgramLoadsAndSavesTheSampleWithoutAWord) {
  ASSERT_EQ(WriteSampleDirectory(dir.path(), key, sink, false), SampleOutcome::kWritten);
  window::MemoryMainView view;
  window::frmMain form(view, key.Copy());
  view.Open(form);
  // Queued before the click, because the click on cmdExaminar is what uses the folder.
  view.QueueFolder(dir.path());
  ASSERT_TRUE(view.cmdExaminar().Click());
  EXPECT_TRUE(view.messages().empty());
  EXPECT_TRUE(view.lblMsg().Text().empty()) << "the two users match";
  EXPECT_EQ(view.listView().RowCount(), static_cast<int>(SampleConnections().size()));

  ASSERT_TRUE(view.toolbar().Click(1));  // Grabar
  // Exactly one message may appear, the one for a successful save; a warning next to it would
  // fail. The ASSERT also guards front() below.
  ASSERT_EQ(view.messages().size(), 1U);
  EXPECT_EQ(view.messages().front().text, window::texts::kSaveSucceeded);
}

TEST_F(SampleDirectoryTest, AFolderThatHoldsAnythingIsLeftAloneUnlessOverwriting) {
  // The file has nothing to do with the sample: anything at all in the folder is enough for a
  // refusal.
  velmora::testing::WriteText(dir.File("notas.txt"), "no tocar");
  const auto before = dir.Snapshot();
  EXPECT_EQ(WriteSampleDirectory(dir.path(), key, sink, false), SampleOutcome::kFolderNotEmpty);
  EXPECT_EQ(dir.Snapshot(), before);
  // The refusal is told by the outcome alone, so the caller has to report it; nothing goes to the
  // sink.
  EXPECT_TRUE(sink.messages.empty());

  EXPECT_EQ(WriteSampleDirectory(dir.path(), key, sink, true), SampleOutcome::kWritten);
  const auto after = dir.Snapshot();
  EXPECT_EQ(after.at("notas.txt"), "no tocar");
  // The three files of the sample and the one that was there before: overwriting replaces the
  // sample's files without clearing the folder.
  EXPECT_EQ(after.size(), 4U);
}

TEST_F(SampleDirectoryTest, AnUnusableKeyCreatesNothingAndSaysWhy) {
  const std::string folder = dir.path() + "/muestra";
  // FromText does not fail on a bad text. It returns a key that carries its own explanation in
  // problem(), and the writer passes that text on unchanged.
  const store::FileKey unusable = store::FileKey::FromText("corta");
  EXPECT_EQ(WriteSampleDirectory(folder, unusable, sink, false), SampleOutcome::kKeyUnusable);
  ASSERT_EQ(sink.messages.size(), 1U);
  EXPECT_EQ(sink.messages.front(), unusable.problem());
  // The key has to be checked before any folder is made, or a useless empty folder would remain.
  EXPECT_FALSE(fs::exists(folder));
}

TEST_F(SampleDirectoryTest, AFolderThatCannotBeMadeFails) {
  // A regular file where a parent folder should be stops root as well.
  velmora::testing::WriteText(dir.File("archivo"), "x");
  const std::string folder = dir.File("archivo") + "/muestra";
  EXPECT_EQ(WriteSampleDirectory(folder, key, sink, false), SampleOutcome::kFailed);
  ASSERT_EQ(sink.messages.size(), 1U);
  // The message names the folder that was asked for, not the file in the way.
  EXPECT_NE(sink.messages.front().find(folder), std::string::npos) << sink.messages.front();
}

// The run command's sample folder, in the user's documents folder so that
// the folder browser's tree shows it.
TEST(DefaultSampleFolderTest, IsVelmoraInTheDocumentsFolder) {
  struct Case {
    const char* name;
    const char* userDirs;  // contents of user-dirs.dirs; nullptr: no file
    std::vector<const char*> folders;
    const char* expected;  // relative to the home folder, or absolute
  };
  // Together the cases fix the order of choice: the folder set in user-dirs.dirs, then Documentos,
  // then Documents, then the home folder itself. The first two cases create no folders, so a
  // configured folder is used even if it does not exist. A setting that points at the home folder
  // counts as none, so that case goes on to Documents.
  const std::vector<Case> cases{
      {"user-dirs.dirs with $HOME",
       "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Escritorio\"\n"
       "XDG_DOCUMENTS_DIR=\"$HOME/Mis documentos\"\n",
       {},
       "Mis documentos/Velmora"},
      {"user-dirs.dirs with an absolute path",
       "XDG_DOCUMENTS_DIR=\"/srv/docs\"\n",
       {},
       "/srv/docs/Velmora"},
      {"documents set to the home folder itself",
       "XDG_DOCUMENTS_DIR=\"$HOME/\"\n",
       {"Documents"},
       "Documents/Velmora"},
      {"Documentos before Documents", nullptr, {"Documents", "Documentos"}, "Documentos/Velmora"},
      {"only Documents", nullptr, {"Documents"}, "Documents/Velmora"},
      {"no documents folder", "XDG_MUSIC_DIR=\"$HOME/Música\"\n", {}, "Velmora"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new home for each case, so that folders made for one cannot change the choice in the next.
    const velmora::testing::ScratchDirectory home;
    const std::string config = home.File("config");
    fs::create_directories(config);
    if (c.userDirs != nullptr) velmora::testing::WriteText(config + "/user-dirs.dirs", c.userDirs);
    for (const char* folder : c.folders) fs::create_directories(home.File(folder));
    // An absolute expectation such as /srv/docs/Velmora is used as it stands; a relative one such
    // as Velmora is placed below this case's home folder.
    const std::string expected =
        c.expected[0] == '/' ? std::string(c.expected) : home.File(c.expected);
    EXPECT_EQ(DefaultSampleFolder(home.path(), config), expected);
  }
  // Without a configuration folder of its own: the one under the home folder.
  const velmora::testing::ScratchDirectory home;
  fs::create_directories(home.File(".config"));
  velmora::testing::WriteText(home.File(".config/user-dirs.dirs"),
                              "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n");
  EXPECT_EQ(DefaultSampleFolder(home.path(), ""), home.File("Docs/Velmora"));
}

#ifndef _WIN32
// A fifo in place of user-dirs.dirs is no file to read: the folder is found
// as without one, at once.
TEST(DefaultSampleFolderTest, AFifoInPlaceOfUserDirsIsNotWaitedOn) {
  const velmora::testing::ScratchDirectory home;
  const std::string config = home.File("config");
  fs::create_directories(config);
  // Gives the search something to find once the fifo is passed over, so the expected path differs
  // from the one used when there is no documents folder.
  fs::create_directories(home.File("Documentos"));
  ASSERT_EQ(::mkfifo((config + "/user-dirs.dirs").c_str(), 0600), 0);
  const std::string expected = home.File("Documentos/Velmora");
  // Run under a time limit because nothing writes to the fifo and a blocking open would not
  // return. A result of 0 means that the paths were equal.
  const std::optional<int> outcome = velmora::testing::RunWithin(
      5, [&] { return DefaultSampleFolder(home.path(), config) == expected; });
  ASSERT_TRUE(outcome.has_value()) << "it waited on the fifo";
  EXPECT_EQ(*outcome, 0) << "another folder than " << expected;
}
#endif

}  // namespace
}  // namespace velmora::app
