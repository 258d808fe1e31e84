// The connection list: clicks, the move buttons, moves and opening the dialog.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "main_window_fixture.h"

namespace velmora::window::testing {
namespace {

// Drives the connection list through the fixture's in-memory controls and checks which buttons it
// enables, how moves reorder it and when it opens the dialog. A test loads a directory, selects a
// row, then acts through a toolbar click, a double click or a direct call to the form. Results are
// read back with Names for the row order and ListButtons for the enabled flags. Where an action
// must change nothing, a State() snapshot from before it is compared with one from after. All
// positions and button indexes count from 1.
constexpr int kEditar = 1;
constexpr int kSubir = 2;
constexpr int kBajar = 3;

std::vector<bool> ListButtons(MemoryMainView& view) {
  return {view.toolbarList().ButtonEnabled(kEditar), view.toolbarList().ButtonEnabled(kSubir),
          view.toolbarList().ButtonEnabled(kBajar)};
}

std::vector<std::string> Names(const MemoryListView& list) {
  std::vector<std::string> names;
  for (const ConnectionRow& row : list.Rows()) names.push_back(row.connectionName);
  return names;
}

TEST_F(MainWindowTest, ClickingARowEnablesEditarAndTheMovesItsPositionAllows) {
  LoadStandard();
  // The cases share one loaded form, so their order matters: the click on row 1 turns Subir off,
  // and the click on row 3 must turn it on again while it turns Bajar off.
  struct {
    int position;
    std::vector<bool> buttons;  // Editar, Subir, Bajar
  } const cases[] = {
      {2, {true, true, true}},
      {1, {true, false, true}},
      {3, {true, true, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.position);
    view.listView().Click(c.position);
    EXPECT_EQ(ListButtons(view), c.buttons);
  }
}

// The only row is both first and last. Being first disables Subir, but being last does not disable
// Bajar here, so the form's move has to cope with a press that has nowhere to go.
TEST_F(MainWindowTest, InAListOfOneRowBajarIsEnabledAndChangesNothing) {
  dir.WriteParameters(ParametersPlain(kStandardParameters));
  dir.WriteConnections(ConnectionsPlain({kStandardConnections[0]}));
  dir.WriteConfigIni("jperez");
  Choose(dir.path());
  view.listView().Click(1);
  EXPECT_EQ(ListButtons(view), (std::vector<bool>{true, false, true}));
  // This is a copy, taken before the press, so the later comparison covers keys and columns as
  // well as the order.
  const auto rows = view.listView().entries();
  ASSERT_TRUE(view.toolbarList().Click(kBajar));
  EXPECT_EQ(view.listView().entries(), rows);
  EXPECT_EQ(view.listView().SelectedPosition(), 1);
}

TEST_F(MainWindowTest, MovesCarryTheValuesAndTheSelectionButNotTheKeys) {
  LoadStandard();
  // This is the only row click in the test. Each later move starts from the selection that the one
  // before it left, so Correo goes from position 2 to 1, back to 2, then to 3.
  view.listView().Click(2);
  ASSERT_TRUE(view.toolbarList().Click(kSubir));
  EXPECT_EQ(Names(view.listView()), (std::vector<std::string>{"Correo", "Central", "Salida"}));
  // Type and port are checked too, because a move that swapped only the names would pass the check
  // above.
  EXPECT_EQ(view.listView().Row(1).type, "POP3 ");
  EXPECT_EQ(view.listView().Row(1).port, "110");
  EXPECT_EQ(view.listView().SelectedPosition(), 1);
  EXPECT_EQ(ListButtons(view), (std::vector<bool>{true, false, true}));

  ASSERT_TRUE(view.toolbarList().Click(kBajar));
  EXPECT_EQ(Names(view.listView()), (std::vector<std::string>{"Central", "Correo", "Salida"}));
  EXPECT_EQ(view.listView().SelectedPosition(), 2);
  EXPECT_EQ(ListButtons(view), (std::vector<bool>{true, true, true}));

  ASSERT_TRUE(view.toolbarList().Click(kBajar));
  EXPECT_EQ(Names(view.listView()), (std::vector<std::string>{"Central", "Salida", "Correo"}));
  EXPECT_EQ(view.listView().SelectedPosition(), 3);
  EXPECT_EQ(ListButtons(view), (std::vector<bool>{true, true, false}));

  // Keys belong to positions: Correo was loaded as K2 and now stands third, yet position 3 still
  // answers K3.
  for (int position = 1; position <= 3; ++position) {
    EXPECT_EQ(view.listView().Key(position), "K" + std::to_string(position));
  }
}

TEST_F(MainWindowTest, AMoveOutOfTheListDoesNothing) {
  LoadStandard();
  struct {
    const char* name;
    int selected;
    // The moves are called as members of the form, so the form's own bounds check is tested and
    // not the button that normally blocks the press.
    void (frmMain::*move)();
  } const cases[] = {{"up from the top", 1, &frmMain::MoveUp},
                     {"down from the bottom", 3, &frmMain::MoveDown}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    view.listView().Select(c.selected);
    // Flags that no EnableMoveButtons would leave, to see that none runs.
    for (int index : {kSubir, kBajar}) view.toolbarList().SetButtonEnabled(index, true);
    // By the usual rule row 1 has Subir off and row 3 has Bajar off, so a refresh of the flags
    // would make the later state differ from this one.
    const WindowState before = State();
    (form.*c.move)();
    EXPECT_EQ(State(), before);
  }
}

TEST_F(MainWindowTest, WithoutASelectedRowTheListOperationsDoNothing) {
  LoadStandard();
  // The click on the middle row is what enables all three buttons; without it the presses below
  // would not reach the form.
  view.listView().Click(2);
  Choose(dir.path());  // the refill leaves no row selected and the flags as they were
  ASSERT_EQ(view.listView().SelectedPosition(), std::nullopt);
  ASSERT_EQ(ListButtons(view), (std::vector<bool>{true, true, true}));
  const WindowState before = State();
  // A click returns true only on an enabled button, so these presses do arrive and the form itself
  // must notice that no row is selected.
  for (int index : {kEditar, kSubir, kBajar}) EXPECT_TRUE(view.toolbarList().Click(index));
  view.listView().DoubleClick();
  EXPECT_EQ(State(), before);
  // Dialogs and messages are not part of WindowState, so they need their own checks.
  EXPECT_TRUE(view.updateDialogs().empty());
  EXPECT_TRUE(view.messages().empty());
}

// A move reorders the shown values in the file; the fields that the list
// does not show stay with their slots.
TEST_F(MainWindowTest, ASaveAfterAMoveKeepsTheCarriedFieldsInTheirSlots) {
  LoadStandard();
  const std::string before = dir.Connections();
  view.listView().Click(2);
  ASSERT_TRUE(view.toolbarList().Click(kSubir));
  ASSERT_TRUE(PressGrabar());
  ASSERT_EQ(view.messages(), std::vector<ShownMessage>{Information(texts::kSaveSucceeded)});

  const std::string after = dir.Connections();
  ASSERT_EQ(after.size(), before.size());
  // With rows 1 and 2 swapped by Subir, slot 1 shows what record 2 held, slot 2 what record 1
  // held, and slot 3 is unchanged.
  const struct {
    int slot;
    int shownFrom;  // the slot whose shown values it now holds
  } layout[] = {{1, 2}, {2, 1}, {3, 3}};
  for (const auto& l : layout) {
    SCOPED_TRACE(l.slot);
    const std::size_t at = static_cast<std::size_t>(l.slot - 1) * kConnectionSize;
    const std::size_t from = static_cast<std::size_t>(l.shownFrom - 1) * kConnectionSize;
    // The number at the start of a record follows the slot and does not travel with the moved
    // values.
    EXPECT_EQ(Int16At(after, at), l.slot);
    // One comparison covers the whole run from the type up to and including the two bytes of the
    // port.
    EXPECT_EQ(after.substr(at + kTypeOffset, kPortOffset + 2 - kTypeOffset),
              before.substr(from + kTypeOffset, kPortOffset + 2 - kTypeOffset));
    // Both sides use the same slot here, unlike the shown values above, which come from shownFrom.
    EXPECT_EQ(CarriedOfRecord(after, l.slot), CarriedOfRecord(before, l.slot));
  }
}

TEST_F(MainWindowTest, EditarAndADoubleClickOpenTheDialogOnTheSelectedRow) {
  LoadStandard();
  const struct {
    const char* name;
    std::function<void()> open;
  } ways[] = {{"Editar", [this] { view.toolbarList().Click(kEditar); }},
              {"double click", [this] { view.listView().DoubleClick(); }}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    std::vector<std::string> shown;
    std::string focus;
    // If the script never ran, -1 would remain and fail the check for 4.
    int selected = -1;
    // The script reads the dialog while it is open and then clicks its button 2, after which the
    // dialog is expected to be closed. It captures this pass's locals by reference, so each pass
    // must install its own script before opening.
    view.SetUpdateDialogScript([&](MemoryUpdateView& dialog) {
      shown = {dialog.txtServer().Text(), dialog.txtAddress().Text(), dialog.txtPort().Text()};
      focus = dialog.FocusedBox();
      selected = dialog.txtServer().selectionLength();
      dialog.toolbar().Click(2);
    });
    view.listView().Click(2);
    // Dialogs of earlier passes stay in the list, so the count is compared with its value before
    // opening, and back() is the new one.
    const std::size_t dialogsBefore = view.updateDialogs().size();
    way.open();
    ASSERT_EQ(view.updateDialogs().size(), dialogsBefore + 1);
    EXPECT_TRUE(view.updateDialogs().back().shownModally);
    EXPECT_TRUE(view.updateDialogs().back().closed);
    EXPECT_EQ(shown, (std::vector<std::string>{"srv2", "10.0.0.2", "110"}));
    EXPECT_EQ(focus, "txtServer");
    // "srv2" has four characters, so a selection of 4 means the whole server name is selected.
    EXPECT_EQ(selected, 4);
  }
}

}  // namespace
}  // namespace velmora::window::testing
