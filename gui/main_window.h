#pragma once

#include <memory>
#include <optional>
#include <string>

#include <QWidget>

#include "gui/dialogs.h"
#include "store/file_key.h"
#include "window/controls.h"
#include "window/frmMain.h"

namespace Ui {
class frmMain;
}

namespace velmora::gui {

// The main window: the form frmMain.ui with the Qt controls behind the
// interfaces the window logic frmMain is written against. As it is built it
// attaches the logic to the controls' events (window::AttachEvents) and runs
// the form's Load.
class MainWindow final : public QWidget, public window::MainView {
  Q_OBJECT

 public:
  // `dialogs` must outlive the window.
  MainWindow(store::FileKey key, Dialogs& dialogs, QWidget* parent = nullptr);
  ~MainWindow() override;

  window::Label& lblPath() override;
  window::Label& lblMsg() override;
  window::TextBox& txtUsuario() override;
  window::TextBox& txtClave() override;
  window::TextBox& txtUsuarioRAS() override;
  window::TextBox& txtClaveRAS() override;
  window::TextBox& txtUsuarioMailqor() override;
  window::CommandButton& cmdExaminar() override;
  window::Toolbar& toolbar() override;
  window::Toolbar& toolbarList() override;
  window::ListView& listView() override;

  window::MessageResult ShowMessage(const std::string& text, window::MessageIcon icon,
                                    window::MessageButtons buttons,
                                    const std::string& title) override;
  std::optional<std::string> ShowFolderBrowser(const std::string& prompt, unsigned flags) override;
  std::unique_ptr<window::UpdateView> CreateUpdateView() override;
  // Emits programEndRequested; the application quits on it.
  void EndProgram() override;

 signals:
  void programEndRequested();

 private:
  struct Controls;

  void DressForm();

  std::unique_ptr<Ui::frmMain> ui_;
  std::unique_ptr<Controls> controls_;
  Dialogs& dialogs_;
  std::unique_ptr<window::frmMain> logic_;
};

}  // namespace velmora::gui
