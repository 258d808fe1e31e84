#include "win32/main_window.h"

#include <utility>

#include "win32/update_dialog.h"
#include "window/frmMain_events.h"

namespace velmora::win32 {

MainWindow::MainWindow(store::FileKey key, Dialogs& dialogs, std::function<void()> endProgram)
    : form_(MainFormLayout(), nullptr),
      lblPath_(form_, "lblPath"),
      lblMsg_(form_, "lblMsg"),
      txtUsuario_(form_, "txtUsuario"),
      txtClave_(form_, "txtClave"),
      txtUsuarioRAS_(form_, "txtUsuarioRAS"),
      txtClaveRAS_(form_, "txtClaveRAS"),
      txtUsuarioMailqor_(form_, "txtUsuarioMailqor"),
      cmdExaminar_(form_, "cmdExaminar"),
      toolbar_(form_, "Toolbar"),
      toolbarList_(form_, "ToolbarList"),
      listView_(form_, "ListView"),
      dialogs_(dialogs),
      endProgram_(std::move(endProgram)),
      logic_(*this, std::move(key)) {
  window::AttachEvents(*this, logic_);
  // Closing the main window ends the program, as Cancelar does.
  form_.SetCloseHandler([this] { EndProgram(); });
  logic_.Form_Load();
  form_.CenterOver(nullptr);
}

MainWindow::~MainWindow() = default;

void MainWindow::Show() {
  // The focus goes in before the first paint, so that the box it selects
  // is drawn once, focused, and not again.
  ShowWindow(form_.hwnd(), SW_SHOW);
  txtUsuario_.SetFocus();
  ::UpdateWindow(form_.hwnd());
}

window::MessageResult MainWindow::ShowMessage(const std::string& text, window::MessageIcon icon,
                                              window::MessageButtons buttons,
                                              const std::string& title) {
  return dialogs_.ShowMessage(form_.hwnd(), text, icon, buttons, title);
}

std::optional<std::string> MainWindow::ShowFolderBrowser(const std::string& prompt,
                                                         unsigned flags) {
  return dialogs_.BrowseForFolder(form_.hwnd(), prompt, flags);
}

std::unique_ptr<window::UpdateView> MainWindow::CreateUpdateView() {
  return std::make_unique<UpdateDialog>(form_.hwnd());
}

void MainWindow::EndProgram() {
  if (endProgram_) endProgram_();
}

}  // namespace velmora::win32
