#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "plaintext.h"
#include "printers.h"
#include "store/file_key.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/scratch_directory.h"
#include "window/frmMain.h"
#include "window/memory/controls.h"
#include "work_dir.h"

namespace velmora::window::testing {

// Everything the operator can see in the main window.
struct WindowState {
  std::string path;
  std::string message;
  std::vector<std::string> boxes;
  std::vector<MemoryListView::Entry> rows;
  std::optional<int> selected;
  std::vector<bool> buttons;  // Grabar, Cancelar, Editar, Subir, Bajar

  bool operator==(const WindowState&) const = default;
};

// The three standard rows.
inline const std::vector<ConnectionFields> kStandardConnections{
    {1, "FTP", "Central", "srv1", "10.0.0.1", 21},
    {2, "POP3", "Correo", "srv2", "10.0.0.2", 110},
    {3, "SMTP", "Salida", "srv3", "10.0.0.3", 25},
};

inline const ParametersFields kStandardParameters{"jperez", "clave1", "rasjp", "raspw"};

// The main window, opened on in-memory controls, and a working directory.
class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { view.Open(form); }

  // Writes the three files with the standard content.
  static void WriteStandard(const WorkDir& target) {
    target.WriteParameters(ParametersPlain(kStandardParameters));
    target.WriteConnections(ConnectionsPlain(kStandardConnections));
    target.WriteConfigIni("JPEREZ");
  }

  // The operator picks `folder` with cmdExaminar.
  void Choose(const std::string& folder) {
    view.QueueFolder(folder);
    ASSERT_TRUE(view.cmdExaminar().Click());
  }

  // The standard directory, loaded, with the messages of the load forgotten.
  void LoadStandard() {
    WriteStandard(dir);
    Choose(dir.path());
    ASSERT_TRUE(view.messages().empty()) << view.messages().front().text;
    view.ClearMessages();
  }

  // Presses Grabar as the operator does: only an enabled button clicks.
  bool PressGrabar() { return view.toolbar().Click(1); }

  WindowState State() {
    std::vector<bool> buttons{view.toolbar().ButtonEnabled(1), view.toolbar().ButtonEnabled(2)};
    for (int index = 1; index <= 3; ++index)
      buttons.push_back(view.toolbarList().ButtonEnabled(index));
    return WindowState{
        view.lblPath().Text(),
        view.lblMsg().Text(),
        {view.txtUsuario().Text(), view.txtClave().Text(), view.txtUsuarioRAS().Text(),
         view.txtClaveRAS().Text(), view.txtUsuarioMailqor().Text()},
        view.listView().entries(),
        view.listView().SelectedPosition(),
        buttons,
    };
  }

  // Sets the five account boxes, as typed by the operator.
  void SetBoxes(const std::string& user, const std::string& password, const std::string& rasUser,
                const std::string& rasPassword, const std::string& mailUser) {
    view.txtUsuario().SetText(user);
    view.txtClave().SetText(password);
    view.txtUsuarioRAS().SetText(rasUser);
    view.txtClaveRAS().SetText(rasPassword);
    view.txtUsuarioMailqor().SetText(mailUser);
  }

  // The backups taken before each save go to a folder of the test's own.
  velmora::testing::ScratchDirectory dataHome;
  velmora::testing::ScopedEnvironment dataHomeVariable{velmora::testing::kDataHomeVariable,
                                                       dataHome.path()};
  MemoryMainView view;
  frmMain form{view, store::FileKey::FromText(kKey)};
  WorkDir dir;
};

inline ShownMessage Information(const std::string& text) {
  return ShownMessage{text, MessageIcon::kInformation, MessageButtons::kOk, texts::kMessageTitle};
}

// A failure message: the prefix, CR LF, a description; plain box, application title.
inline ::testing::AssertionResult IsFailureMessage(const ShownMessage& shown,
                                                   const std::string& prefix) {
  if (shown.icon != MessageIcon::kNone || shown.buttons != MessageButtons::kOk ||
      shown.title != texts::kAppTitle) {
    return ::testing::AssertionFailure() << "not a plain failure box: " << shown.text;
  }
  const std::string head = prefix + "\r\n";
  if (shown.text.rfind(head, 0) != 0 || shown.text.size() == head.size()) {
    return ::testing::AssertionFailure() << "text: " << shown.text;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace velmora::window::testing
