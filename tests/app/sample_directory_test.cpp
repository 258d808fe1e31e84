// velmora-sample's writer: a working directory the program opens and saves
// without a complaint, written only where nothing would be lost.
#include "app/sample_directory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "store/file_key.h"
#include "store/text.h"
#include "store/work_store.h"
#include "tests/support/file_contents.h"
#include "window/frmMain.h"
#include "window/memory/controls.h"
#include "window/texts.h"
#include "work_dir.h"

namespace velmora::app {
namespace {

namespace fs = std::filesystem;
using window::testing::kKey;
using window::testing::WorkDir;

class RecordingSink final : public store::FailureSink {
 public:
  void ShowFailure(const std::string& text) override { messages.push_back(text); }
  std::vector<std::string> messages;
};

class SampleDirectoryTest : public ::testing::Test {
 protected:
  const store::FileKey key = store::FileKey::FromText(kKey);
  RecordingSink sink;
  WorkDir dir{"muestra"};
};

TEST_F(SampleDirectoryTest, TheStoreReadsBackWhatTheSampleHolds) {
  const std::string folder = dir.path() + "/nueva/muestra";  // parents made as needed
  ASSERT_EQ(WriteSampleDirectory(folder, key, sink, false), SampleOutcome::Written);
  ASSERT_TRUE(sink.messages.empty()) << sink.messages.front();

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

  store::Connections connections{};
  int count = 0;
  ASSERT_TRUE(reader.GetConfigurations(folder, connections, count));
  const std::vector<store::ConnectionRow>& rows = SampleConnections();
  ASSERT_EQ(count, static_cast<int>(rows.size()));
  ASSERT_GE(count, 3);
  for (int slot = 1; slot <= count; ++slot) {
    SCOPED_TRACE(slot);
    const store::ConnectionRecord& record = connections[static_cast<std::size_t>(slot - 1)];
    const store::ConnectionRow& row = rows[static_cast<std::size_t>(slot - 1)];
    EXPECT_EQ(record.RecordNumber(), slot);
    EXPECT_EQ(store::TrimSpaces(record.Type()), row.type);
    EXPECT_EQ(store::TrimSpaces(record.ConnectionName()), row.connectionName);
    EXPECT_EQ(store::TrimSpaces(record.Server()), row.server);
    EXPECT_EQ(store::TrimSpaces(record.Address()), row.address);
    EXPECT_EQ(std::to_string(record.Port()), row.port);
  }
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Qorconex.cfg", "Qorconf.cfg", "config.ini"}));
}

// A new user's first steps: open the sample, press Grabar.
TEST_F(SampleDirectoryTest, TheProgramLoadsAndSavesTheSampleWithoutAWord) {
  ASSERT_EQ(WriteSampleDirectory(dir.path(), key, sink, false), SampleOutcome::Written);
  window::MemoryMainView view;
  window::frmMain form(view, key.Copy());
  view.Open(form);
  view.QueueFolder(dir.path());
  ASSERT_TRUE(view.cmdExaminar().Click());
  EXPECT_TRUE(view.messages().empty());
  EXPECT_TRUE(view.lblMsg().Text().empty()) << "the two users match";
  EXPECT_EQ(view.listView().RowCount(), static_cast<int>(SampleConnections().size()));

  ASSERT_TRUE(view.toolbar().Click(1));  // Grabar
  ASSERT_EQ(view.messages().size(), 1U);
  EXPECT_EQ(view.messages().front().text, window::texts::kSaveSucceeded);
}

TEST_F(SampleDirectoryTest, AFolderThatHoldsAnythingIsLeftAloneUnlessOverwriting) {
  velmora::testing::WriteText(dir.File("notas.txt"), "no tocar");
  const auto before = dir.Snapshot();
  EXPECT_EQ(WriteSampleDirectory(dir.path(), key, sink, false), SampleOutcome::FolderNotEmpty);
  EXPECT_EQ(dir.Snapshot(), before);
  EXPECT_TRUE(sink.messages.empty());

  EXPECT_EQ(WriteSampleDirectory(dir.path(), key, sink, true), SampleOutcome::Written);
  const auto after = dir.Snapshot();
  EXPECT_EQ(after.at("notas.txt"), "no tocar");
  EXPECT_EQ(after.size(), 4U);
}

TEST_F(SampleDirectoryTest, AnUnusableKeyCreatesNothingAndSaysWhy) {
  const std::string folder = dir.path() + "/muestra";
  const store::FileKey unusable = store::FileKey::FromText("corta");
  EXPECT_EQ(WriteSampleDirectory(folder, unusable, sink, false), SampleOutcome::KeyUnusable);
  ASSERT_EQ(sink.messages.size(), 1U);
  EXPECT_EQ(sink.messages.front(), unusable.problem());
  EXPECT_FALSE(fs::exists(folder));
}

TEST_F(SampleDirectoryTest, AFolderThatCannotBeMadeFails) {
  // A regular file where a parent folder should be stops root as well.
  velmora::testing::WriteText(dir.File("archivo"), "x");
  const std::string folder = dir.File("archivo") + "/muestra";
  EXPECT_EQ(WriteSampleDirectory(folder, key, sink, false), SampleOutcome::Failed);
  ASSERT_EQ(sink.messages.size(), 1U);
  EXPECT_NE(sink.messages.front().find(folder), std::string::npos) << sink.messages.front();
}

}  // namespace
}  // namespace velmora::app
