// The wiring of the forms' events (AttachEvents): each native event of an
// in-memory control must run the handler of the form that belongs to it,
// with the control's argument, and nothing reaches a form unless attached.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "main_window_fixture.h"
#include "window/frmMain_events.h"
#include "window/frmUpdate.h"
#include "window/frmUpdate_events.h"

namespace velmora::window::testing {
namespace {

// Everything a main window shows or has done, down to the selection each box
// was asked for.
struct Observed {
  WindowState window;
  std::vector<std::pair<int, int>> requestedSelections;
  std::vector<ShownMessage> messages;
  std::vector<FolderBrowse> browses;
  std::vector<std::vector<bool>> dialogs;  // shown modally, closed, closed through the frame
  std::vector<std::string> dialogShowed;   // txtServer as each edit dialog opened
  bool programEnded;

  bool operator==(const Observed&) const = default;
};

// One main window with a working directory of its own, loaded and with row 2
// clicked; every box holds a text of its own length, its caret at 1.
class Window {
 public:
  Window() {
    dir_.WriteParameters(ParametersPlain(kStandardParameters));
    dir_.WriteConnections(ConnectionsPlain(kStandardConnections));
    dir_.WriteConfigIni("JPEREZ");
    view.Open(form);
    view.QueueFolder(dir_.path());
    EXPECT_TRUE(view.cmdExaminar().Click());
    view.listView().Click(2);
    std::string text = "ñ";
    for (MemoryTextBox* box : Boxes()) {
      text += "x";
      box->SetText(text);
      box->SetSelection(1, 0);
    }
    view.SetUpdateDialogScript([this](MemoryUpdateView& dialog) {
      dialogShowed_.push_back(dialog.txtServer().Text());
      dialog.txtServer().Type("nuevo");
      dialog.toolbar().Click(1);
    });
    view.ClearMessages();
  }

  std::vector<MemoryTextBox*> Boxes() {
    return {&view.txtUsuario(), &view.txtClave(), &view.txtUsuarioRAS(), &view.txtClaveRAS(),
            &view.txtUsuarioMailqor()};
  }

  Observed Observe() {
    std::vector<bool> buttons{view.toolbar().ButtonEnabled(1), view.toolbar().ButtonEnabled(2)};
    for (int index = 1; index <= 3; ++index)
      buttons.push_back(view.toolbarList().ButtonEnabled(index));
    const std::string path = view.lblPath().Text();
    Observed seen{{path == dir_.path() ? "<its directory>" : path,
                   view.lblMsg().Text(),
                   {},
                   view.listView().entries(),
                   view.listView().SelectedPosition(),
                   buttons},
                  {},
                  view.messages(),
                  view.browses(),
                  {},
                  dialogShowed_,
                  view.programEnded()};
    for (MemoryTextBox* box : Boxes()) {
      seen.window.boxes.push_back(box->Text());
      seen.requestedSelections.push_back(box->requestedSelection());
    }
    for (const UpdateDialogOutcome& outcome : view.updateDialogs()) {
      seen.dialogs.push_back({outcome.shownModally, outcome.closed, outcome.closedThroughFrame});
    }
    return seen;
  }

  MemoryMainView view;
  frmMain form{view, store::FileKey::FromText(kKey)};

 private:
  WorkDir dir_;
  std::vector<std::string> dialogShowed_;
};

struct MainEventCase {
  const char* event;
  std::function<void(Window&)> fire;    // what the operator does to the control
  std::function<void(Window&)> handle;  // the handler that must run, called directly
};

// Two windows alike: one gets the control's event, the other the handler's
// call. They must end alike, and not as they started.
TEST(MainWindowEvents, EachControlsEventRunsItsOwnHandlerWithItsArgument) {
  const MainEventCase cases[] = {
      {"txtUsuario GotFocus", [](Window& w) { w.view.txtUsuario().SetFocus(); },
       [](Window& w) { w.form.txtUsuario_GotFocus(); }},
      {"txtClave GotFocus", [](Window& w) { w.view.txtClave().SetFocus(); },
       [](Window& w) { w.form.txtClave_GotFocus(); }},
      {"txtUsuarioRAS GotFocus", [](Window& w) { w.view.txtUsuarioRAS().SetFocus(); },
       [](Window& w) { w.form.txtUsuarioRAS_GotFocus(); }},
      {"txtClaveRAS GotFocus", [](Window& w) { w.view.txtClaveRAS().SetFocus(); },
       [](Window& w) { w.form.txtClaveRAS_GotFocus(); }},
      {"txtUsuarioMailqor GotFocus", [](Window& w) { w.view.txtUsuarioMailqor().SetFocus(); },
       [](Window& w) { w.form.txtUsuarioMailqor_GotFocus(); }},
      {"cmdExaminar Click", [](Window& w) { EXPECT_TRUE(w.view.cmdExaminar().Click()); },
       [](Window& w) { w.form.cmdExaminar_Click(); }},
      {"Toolbar Grabar", [](Window& w) { EXPECT_TRUE(w.view.toolbar().Click(1)); },
       [](Window& w) { w.form.Toolbar_ButtonClick(1); }},
      {"Toolbar Cancelar", [](Window& w) { EXPECT_TRUE(w.view.toolbar().Click(2)); },
       [](Window& w) { w.form.Toolbar_ButtonClick(2); }},
      {"ToolbarList Editar", [](Window& w) { EXPECT_TRUE(w.view.toolbarList().Click(1)); },
       [](Window& w) { w.form.ToolbarList_ButtonClick(1); }},
      {"ToolbarList Subir", [](Window& w) { EXPECT_TRUE(w.view.toolbarList().Click(2)); },
       [](Window& w) { w.form.ToolbarList_ButtonClick(2); }},
      {"ToolbarList Bajar", [](Window& w) { EXPECT_TRUE(w.view.toolbarList().Click(3)); },
       [](Window& w) { w.form.ToolbarList_ButtonClick(3); }},
      {"ListView ItemClick on row 1", [](Window& w) { w.view.listView().Click(1); },
       [](Window& w) {
         w.view.listView().Select(1);
         w.form.ListView_ItemClick(1);
       }},
      {"ListView ItemClick on row 3", [](Window& w) { w.view.listView().Click(3); },
       [](Window& w) {
         w.view.listView().Select(3);
         w.form.ListView_ItemClick(3);
       }},
      {"ListView DblClick", [](Window& w) { w.view.listView().DoubleClick(); },
       [](Window& w) { w.form.ListView_DblClick(); }},
  };
  for (const MainEventCase& c : cases) {
    SCOPED_TRACE(c.event);
    Window fired;
    Window handled;
    const Observed start = fired.Observe();
    ASSERT_EQ(handled.Observe(), start);
    c.fire(fired);
    c.handle(handled);
    EXPECT_EQ(fired.Observe(), handled.Observe());
    EXPECT_NE(fired.Observe(), start) << "the event had no effect";
  }
}

// Without AttachEvents a view delivers nothing: the in-memory controls do not
// route events to the form themselves.
TEST(MainWindowEvents, AFormThatIsNotAttachedHearsNothing) {
  MemoryMainView view;
  frmMain form(view, store::FileKey::FromText(kKey));
  form.Form_Load();
  view.txtUsuario().SetText("abc");
  view.txtUsuario().SetSelection(1, 0);
  view.QueueFolder(std::string("/no/importa"));

  view.txtUsuario().SetFocus();
  EXPECT_FALSE(view.cmdExaminar().Click());
  EXPECT_FALSE(view.toolbar().Click(2));
  view.listView().DoubleClick();

  EXPECT_EQ(view.txtUsuario().requestedSelection(), std::make_pair(1, 0));
  EXPECT_TRUE(view.browses().empty());
  EXPECT_FALSE(view.programEnded());
  EXPECT_TRUE(view.updateDialogs().empty());
}

// The edit dialog on row 2 of a list of three, attached as frmMain attaches it.
class UpdateDialogEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    list.AddRow("K1", {"FTP  ", "Central", "srv1", "10.0.0.1", "21"});
    list.AddRow("K2", {"POP3 ", "Correo", "srv2", "10.0.0.2", "110"});
    list.AddRow("K3", {"SMTP ", "Salida", "srv3", "10.0.0.3", "25"});
  }

  // Shows the dialog and runs `script` in it.
  void Show(UpdateDialogScript script) {
    MemoryUpdateView view(std::move(script), outcome);
    frmUpdate form(view);
    form.SetItem(list, 2);
    AttachEvents(view, form);
    view.ShowModal();
  }

  MemoryListView list;
  std::shared_ptr<UpdateDialogOutcome> outcome = std::make_shared<UpdateDialogOutcome>();
};

TEST_F(UpdateDialogEventsTest, LoadRunsAsTheDialogShows) {
  std::vector<std::string> shown;
  Show([&](MemoryUpdateView& dialog) {
    shown = {dialog.txtServer().Text(), dialog.txtAddress().Text(), dialog.txtPort().Text(),
             dialog.FocusedBox()};
    EXPECT_EQ(dialog.txtServer().SelectedText(), "srv2") << "GotFocus ran after Load";
  });
  EXPECT_EQ(shown, (std::vector<std::string>{"srv2", "10.0.0.2", "110", "txtServer"}));
}

// Each box's focus selects that box's text and no other's; only txtPort's
// typing goes through the port's filter.
TEST_F(UpdateDialogEventsTest, EachBoxHasItsOwnGotFocusAndOnlyThePortFiltersKeys) {
  struct BoxCase {
    const char* name;
    std::size_t box;    // 0 txtServer, 1 txtAddress, 2 txtPort
    const char* typed;  // what "a-1" leaves in the emptied box
  };
  const BoxCase cases[] = {
      {"txtServer", 0, "a-1"},
      {"txtAddress", 1, "a-1"},
      {"txtPort", 2, "1"},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.name);
    Show([&c](MemoryUpdateView& dialog) {
      MemoryTextBox* const boxes[] = {&dialog.txtServer(), &dialog.txtAddress(), &dialog.txtPort()};
      for (MemoryTextBox* box : boxes) box->SetSelection(1, 0);
      MemoryTextBox& target = *boxes[c.box];
      ASSERT_EQ(target.name(), c.name);
      target.SetFocus();
      for (MemoryTextBox* box : boxes) {
        const std::pair<int, int> expected =
            box == &target ? std::make_pair(0, static_cast<int>(box->Text().size()))
                           : std::make_pair(1, 0);
        EXPECT_EQ(box->requestedSelection(), expected) << box->name();
      }
      target.Backspace();
      target.Type("a-1");
      EXPECT_EQ(target.Text(), c.typed);
    });
  }
}

TEST_F(UpdateDialogEventsTest, TheToolbarsButtonsAndTheFrameReachTheirHandlers) {
  const struct {
    const char* way;
    std::function<void(MemoryUpdateView&)> act;
    const char* server;  // of row 2 afterwards
    bool throughFrame;
  } cases[] = {
      {"Grabar", [](MemoryUpdateView& d) { EXPECT_TRUE(d.toolbar().Click(1)); }, "nuevo", false},
      {"Cancelar", [](MemoryUpdateView& d) { EXPECT_TRUE(d.toolbar().Click(2)); }, "srv2", false},
      // Close forgets the row: a late Grabar writes nothing.
      {"the frame",
       [](MemoryUpdateView& d) {
         d.CloseThroughFrame();
         d.toolbar().Click(1);
       },
       "srv2", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.way);
    outcome = std::make_shared<UpdateDialogOutcome>();
    bool open = true;
    Show([&](MemoryUpdateView& dialog) {
      dialog.txtServer().Type("nuevo");
      c.act(dialog);
      open = dialog.open();
    });
    EXPECT_FALSE(open) << "the dialog closed";
    EXPECT_EQ(list.Row(2).server, c.server);
    EXPECT_EQ(outcome->closedThroughFrame, c.throughFrame);
    list.SetRow(2, {"POP3 ", "Correo", "srv2", "10.0.0.2", "110"});
  }
}

}  // namespace
}  // namespace velmora::window::testing
