#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "store/file_key.h"
#include "win32/adapters.h"
#include "win32/dialogs.h"
#include "win32/form.h"
#include "window/controls.h"
#include "window/frmMain.h"

namespace velmora::win32 {

// frmMain on the common controls: the form built from its layout, the
// adapters over its controls, and the window logic attached to them. It runs
// the form's Load as it is built; Show puts it on the screen.
class MainWindow final : public window::MainView {
 public:
  // `dialogs` must outlive the window; `endProgram` runs for Cancelar and
  // for the close box.
  MainWindow(store::FileKey key, Dialogs& dialogs, std::function<void()> endProgram);
  ~MainWindow() override;
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // Shows the window centred on the screen, the focus in txtUsuario.
  void Show();
  HWND hwnd() const { return form_.hwnd(); }
  Form& form() { return form_; }
  window::frmMain& logic() { return logic_; }

  window::Label& lblPath() override { return lblPath_; }
  window::Label& lblMsg() override { return lblMsg_; }
  window::TextBox& txtUsuario() override { return txtUsuario_; }
  window::TextBox& txtClave() override { return txtClave_; }
  window::TextBox& txtUsuarioRAS() override { return txtUsuarioRAS_; }
  window::TextBox& txtClaveRAS() override { return txtClaveRAS_; }
  window::TextBox& txtUsuarioMailqor() override { return txtUsuarioMailqor_; }
  window::CommandButton& cmdExaminar() override { return cmdExaminar_; }
  window::Toolbar& toolbar() override { return toolbar_; }
  window::Toolbar& toolbarList() override { return toolbarList_; }
  window::ListView& listView() override { return listView_; }

  window::MessageResult ShowMessage(const std::string& text, window::MessageIcon icon,
                                    window::MessageButtons buttons,
                                    const std::string& title) override;
  std::optional<std::string> ShowFolderBrowser(const std::string& prompt, unsigned flags) override;
  std::unique_ptr<window::UpdateView> CreateUpdateView() override;
  void EndProgram() override;

 private:
  Form form_;
  StaticAdapter lblPath_;
  StaticAdapter lblMsg_;
  EditAdapter txtUsuario_;
  EditAdapter txtClave_;
  EditAdapter txtUsuarioRAS_;
  EditAdapter txtClaveRAS_;
  EditAdapter txtUsuarioMailqor_;
  ButtonAdapter cmdExaminar_;
  ToolbarAdapter toolbar_;
  ToolbarAdapter toolbarList_;
  ListViewAdapter listView_;
  Dialogs& dialogs_;
  std::function<void()> endProgram_;
  window::frmMain logic_;
};

}  // namespace velmora::win32
