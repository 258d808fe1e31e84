// The edit dialog: loading the row, Grabar, Cancelar, the frame and the port filter.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "main_window_fixture.h"
#include "store/work_store.h"
#include "window/frmUpdate.h"
#include "window/frmUpdate_events.h"

namespace velmora::window::testing {
namespace {

using Script = UpdateDialogScript;

class UpdateDialogTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    LoadStandard();
  }

  // Opens the dialog with Editar on the row at `position` and runs `script` in it.
  UpdateDialogOutcome Edit(int position, Script script) {
    view.SetUpdateDialogScript(std::move(script));
    view.listView().Click(position);
    EXPECT_TRUE(view.toolbarList().Click(1));
    EXPECT_FALSE(view.updateDialogs().empty());
    return view.updateDialogs().empty() ? UpdateDialogOutcome{} : view.updateDialogs().back();
  }

  static void Grabar(MemoryUpdateView& dialog) { EXPECT_TRUE(dialog.toolbar().Click(1)); }
};

TEST_F(UpdateDialogTest, ShowsTheRowAndGrabarWithoutChangesKeepsIt) {
  const auto before = view.listView().entries();
  std::vector<std::string> shown;
  const UpdateDialogOutcome outcome = Edit(1, [&](MemoryUpdateView& dialog) {
    shown = {dialog.txtServer().Text(), dialog.txtAddress().Text(), dialog.txtPort().Text()};
    Grabar(dialog);
  });
  EXPECT_EQ(shown, (std::vector<std::string>{"srv1", "10.0.0.1", "21"}));
  EXPECT_EQ(view.listView().entries(), before);
  EXPECT_TRUE(outcome.closed);
  EXPECT_FALSE(outcome.closedThroughFrame);
}

TEST_F(UpdateDialogTest, GrabarWritesTheThreeBoxesTrimmedAndNothingElse) {
  Edit(1, [](MemoryUpdateView& dialog) {
    dialog.txtServer().Type(" srv9");  // the focus selected the old text: typing replaces it
    dialog.txtAddress().SetFocus();
    dialog.txtAddress().Type("10.1.1.1 ");
    dialog.txtPort().SetFocus();
    dialog.txtPort().Type("2121");
    Grabar(dialog);
  });
  EXPECT_EQ(view.listView().Row(1),
            (ConnectionRow{"FTP  ", "Central", "srv9", "10.1.1.1", "2121"}));
  EXPECT_EQ(view.listView().Key(1), "K1");
  EXPECT_EQ(view.listView().Row(2).server, "srv2");
}

TEST_F(UpdateDialogTest, AnEmptiedServerIsWrittenAsAnEmptySubItem) {
  Edit(2, [](MemoryUpdateView& dialog) {
    dialog.txtServer().Backspace();
    Grabar(dialog);
  });
  EXPECT_EQ(view.listView().Row(2), (ConnectionRow{"POP3 ", "Correo", "", "10.0.0.2", "110"}));
}

TEST_F(UpdateDialogTest, EveryBoxSelectsItsWholeTextOnFocus) {
  Edit(2, [](MemoryUpdateView& dialog) {
    dialog.txtAddress().Paste("ñ");  // a character of two bytes
    const std::pair<MemoryTextBox*, int> boxes[] = {
        {&dialog.txtPort(), 3}, {&dialog.txtAddress(), 9}, {&dialog.txtServer(), 4}};
    for (const auto& [box, characters] : boxes) {
      SCOPED_TRACE(box->name());
      box->SetSelection(1, 0);
      box->SetFocus();
      EXPECT_EQ(dialog.FocusedBox(), box->name());
      EXPECT_EQ(box->SelectedText(), box->Text());
      EXPECT_EQ(box->requestedSelection(), std::make_pair(0, characters));
    }
  });
}

TEST_F(UpdateDialogTest, ThePortTakesOnlyTypedDigitsAndBackspace) {
  Edit(1, [](MemoryUpdateView& dialog) {
    MemoryTextBox& port = dialog.txtPort();
    port.SetFocus();
    port.Type("1a- +2.x3");
    EXPECT_EQ(port.Text(), "123");
    port.Backspace();
    EXPECT_EQ(port.Text(), "12");
    port.Paste("-x");  // pasted text is not filtered
    EXPECT_EQ(port.Text(), "12-x");
    Grabar(dialog);
  });
  EXPECT_EQ(view.listView().Row(1).port, "12-x");
}

struct KeyCase {
  int key;
  bool passes;
};

TEST(UpdateDialogPortFilter, LetsThroughBackspaceAndTheTenDigitsOnly) {
  const KeyCase cases[] = {
      {'0', true},     {'5', true},  {'9', true},  {8, true},       {'/', false},
      {':', false},    {'a', false}, {'-', false}, {'+', false},    {' ', false},
      {13, false},     {9, false},   {127, false}, {0x0661, false},  // Arabic-Indic one
      {0xFF10, false},                                               // fullwidth zero
  };
  MemoryUpdateView view(nullptr, std::make_shared<UpdateDialogOutcome>());
  frmUpdate dialog(view);
  for (const KeyCase& c : cases) {
    EXPECT_EQ(dialog.txtPort_KeyPress(c.key), c.passes ? c.key : 0) << "key " << c.key;
  }
}

TEST_F(UpdateDialogTest, CancelarOrTheFrameLeaveTheRowAsItWas) {
  const struct {
    const char* name;
    std::function<void(MemoryUpdateView&)> close;
    bool throughFrame;
  } ways[] = {
      {"Cancelar", [](MemoryUpdateView& dialog) { EXPECT_TRUE(dialog.toolbar().Click(2)); }, false},
      {"frame", [](MemoryUpdateView& dialog) { dialog.CloseThroughFrame(); }, true},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    const auto before = view.listView().entries();
    const UpdateDialogOutcome outcome = Edit(3, [&](MemoryUpdateView& dialog) {
      dialog.txtServer().Type("otro");
      dialog.txtAddress().Paste("1.2.3.4");
      dialog.txtPort().Type("99");
      way.close(dialog);
      // A click arriving after the close must not reach the row either.
      dialog.toolbar().Click(1);
    });
    EXPECT_EQ(view.listView().entries(), before);
    EXPECT_TRUE(outcome.closed);
    EXPECT_EQ(outcome.closedThroughFrame, way.throughFrame);
  }
}

TEST_F(UpdateDialogTest, EachShowingStartsAfreshFromTheRow) {
  Edit(1, [](MemoryUpdateView& dialog) {
    dialog.txtServer().Type("a medias");
    dialog.toolbar().Click(2);
  });
  std::string shown;
  Edit(1, [&](MemoryUpdateView& dialog) { shown = dialog.txtServer().Text(); });
  EXPECT_EQ(shown, "srv1");
}

TEST(UpdateDialogWithoutItem, ShowsEmptyBoxesAndGrabarOnlyCloses) {
  std::vector<std::string> shown;
  auto outcome = std::make_shared<UpdateDialogOutcome>();
  MemoryUpdateView view(
      [&](MemoryUpdateView& dialog) {
        shown = {dialog.txtServer().Text(), dialog.txtAddress().Text(), dialog.txtPort().Text()};
        dialog.txtServer().Type("x");
        dialog.toolbar().Click(1);
      },
      outcome);
  frmUpdate dialog(view);
  AttachEvents(view, dialog);
  view.ShowModal();
  EXPECT_EQ(shown, (std::vector<std::string>{"", "", ""}));
  EXPECT_TRUE(outcome->closed);
  EXPECT_FALSE(outcome->closedThroughFrame);
}

// The dialog lets any number through; the save of the connections refuses
// what does not fit a signed 16-bit port.
TEST_F(MainWindowTest, APortTypedInTheDialogSavesOnlyUpTo32767) {
  const struct {
    const char* port;
    bool saves;
  } cases[] = {{"32767", true}, {"32768", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.port);
    WorkDir target;
    WriteStandard(target);
    Choose(target.path());
    view.SetUpdateDialogScript([&](MemoryUpdateView& dialog) {
      dialog.txtPort().SetFocus();
      dialog.txtPort().Type(c.port);
      dialog.toolbar().Click(1);
    });
    view.listView().Click(1);
    ASSERT_TRUE(view.toolbarList().Click(1));
    ASSERT_EQ(view.listView().Row(1).port, c.port);
    view.ClearMessages();

    ASSERT_TRUE(PressGrabar());

    if (c.saves) {
      EXPECT_EQ(view.messages(), std::vector<ShownMessage>{Information(texts::kSaveSucceeded)});
      EXPECT_EQ(Int16At(target.Connections(), kPortOffset), 32767);
    } else {
      ASSERT_EQ(view.messages().size(), 2U);
      EXPECT_TRUE(IsFailureMessage(view.messages()[0], store::kSaveConfigurationsPrefix));
      EXPECT_EQ(view.messages()[1], Information(texts::kSaveConfigurationsFailed));
      EXPECT_EQ(Int16At(target.Connections(), kPortOffset), 21);
    }
  }
}

}  // namespace
}  // namespace velmora::window::testing
