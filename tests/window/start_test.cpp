// The main window before any load, choosing a directory, Cancelar and the
// select-all on focus.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "main_window_fixture.h"
#include "window/browse_folder.h"
#include "window/texts.h"

namespace velmora::window::testing {
namespace {

TEST_F(MainWindowTest, OpensWithItsColumnsAndOnlyCancelarEnabled) {
  const std::vector<MemoryListView::Column> columns{
      {texts::kColumnType, 703.5},    {texts::kColumnConnection, 1758.75},
      {texts::kColumnServer, 2010.0}, {texts::kColumnAddress, 1407.0},
      {texts::kColumnPort, 879.375},
  };
  ASSERT_EQ(view.listView().columns().size(), columns.size());
  for (std::size_t i = 0; i < columns.size(); ++i) {
    SCOPED_TRACE(columns[i].caption);
    EXPECT_EQ(view.listView().columns()[i].caption, columns[i].caption);
    EXPECT_DOUBLE_EQ(view.listView().columns()[i].width, columns[i].width);
  }
  const WindowState expected{texts::kPathCaption,  "",
                             {"", "", "", "", ""}, {},
                             std::nullopt,         {false, true, false, false, false}};
  EXPECT_EQ(State(), expected);
  EXPECT_TRUE(view.browses().empty());
  EXPECT_TRUE(view.messages().empty());
  EXPECT_EQ(view.FocusedBox(), "txtUsuario");
}

TEST(MainWindowColumns, FollowTheWidthOfTheListAtLoad) {
  MemoryMainView view;
  view.listView().SetWidth(1400.0);
  frmMain form(view, store::FileKey::FromText(kKey));
  view.Open(form);
  const std::array<double, 5> widths{140.0, 350.0, 400.0, 280.0, 175.0};
  ASSERT_EQ(view.listView().columns().size(), widths.size());
  for (std::size_t i = 0; i < widths.size(); ++i) {
    EXPECT_DOUBLE_EQ(view.listView().columns()[i].width, widths[i]) << "column " << i + 1;
  }
}

TEST_F(MainWindowTest, ExaminarAsksForAFileSystemFolderWithItsPrompt) {
  ASSERT_TRUE(view.cmdExaminar().Click());
  ASSERT_EQ(view.browses().size(), 1U);
  EXPECT_EQ(view.browses()[0], (FolderBrowse{texts::kBrowsePrompt, kBrowseReturnOnlyFsDirs}));
}

// Cancelling, or an item without a path, changes nothing, before or after a load.
TEST_F(MainWindowTest, ABrowseWithoutAFolderChangesNothing) {
  const std::array<std::optional<std::string>, 3> results{std::nullopt, std::string(),
                                                          std::string("   ")};
  for (bool loadedFirst : {false, true}) {
    if (loadedFirst) {
      LoadStandard();
      view.listView().Click(2);
    }
    for (const std::optional<std::string>& result : results) {
      SCOPED_TRACE(::testing::Message() << "after a load: " << loadedFirst
                                        << ", result: " << result.value_or("<cancelled>") << "|");
      const WindowState before = State();
      const auto files = dir.Snapshot();
      view.QueueFolder(result);
      ASSERT_TRUE(view.cmdExaminar().Click());
      EXPECT_EQ(State(), before);
      EXPECT_EQ(dir.Snapshot(), files);
      EXPECT_TRUE(view.messages().empty());
    }
  }
}

struct BrowseCase {
  const char* name;
  std::optional<std::string> chosen;
  unsigned extraFlags;
  std::string expected;
};

TEST(BrowseFolder, ReturnsTheWholePathOrNothingAndAlwaysAsksForFileSystemFolders) {
  const std::string longPath = "/" + std::string(400, 'c') + "/fin";
  const BrowseCase cases[] = {
      {"plain", "/srv/qor", 0, "/srv/qor"},
      {"extra flags are kept", "/srv/qor", 0x40, "/srv/qor"},
      {"longer than 259 characters", longPath, 0, longPath},
      {"cancelled", std::nullopt, 0, ""},
      {"no path", "", 0, ""},
  };
  for (const BrowseCase& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryMainView owner;
    owner.QueueFolder(c.chosen);
    EXPECT_EQ(BrowseFolder(owner, "Elegir", c.extraFlags), c.expected);
    ASSERT_EQ(owner.browses().size(), 1U);
    EXPECT_EQ(owner.browses()[0], (FolderBrowse{"Elegir", c.extraFlags | kBrowseReturnOnlyFsDirs}));
  }
}

TEST_F(MainWindowTest, CancelarEndsTheProgramWithoutAskingOrWriting) {
  LoadStandard();
  SetBoxes("otro", "otra", "", "", "OTRO");
  const auto files = dir.Snapshot();
  ASSERT_TRUE(view.toolbar().Click(2));
  EXPECT_TRUE(view.programEnded());
  EXPECT_TRUE(view.messages().empty());
  EXPECT_EQ(dir.Snapshot(), files);
}

TEST_F(MainWindowTest, ToolbarNumbersWithoutAButtonDoNothing) {
  LoadStandard();
  view.listView().Click(2);
  const WindowState before = State();
  for (int index : {0, 3, -1}) form.Toolbar_ButtonClick(index);
  for (int index : {0, 4}) form.ToolbarList_ButtonClick(index);
  EXPECT_EQ(State(), before);
  EXPECT_FALSE(view.programEnded());
  EXPECT_TRUE(view.messages().empty());
  EXPECT_TRUE(view.updateDialogs().empty());
}

// Every box selects its whole text (counted in characters) when it gets the
// focus, from the operator or from a call.
TEST_F(MainWindowTest, EveryBoxSelectsItsWholeTextOnFocus) {
  const std::array<MemoryTextBox*, 5> boxes{&view.txtUsuario(), &view.txtClave(),
                                            &view.txtUsuarioRAS(), &view.txtClaveRAS(),
                                            &view.txtUsuarioMailqor()};
  for (MemoryTextBox* box : boxes) {
    for (const std::string text : {"ñandú 12", ""}) {
      SCOPED_TRACE(box->name() + " with '" + text + "'");
      box->SetText(text);
      box->SetFocus();
      EXPECT_TRUE(box->focused());
      EXPECT_EQ(box->requestedSelection(), std::make_pair(0, text.empty() ? 0 : 8));
      EXPECT_EQ(box->SelectedText(), text);
    }
  }
}

}  // namespace
}  // namespace velmora::window::testing
