#pragma once

#include <string>

#include "store/connections.h"
#include "store/file_key.h"
#include "store/parameters_record.h"
#include "store/work_store.h"
#include "window/account_rules.h"
#include "window/controls.h"
#include "window/message_box_failure_sink.h"
#include "window/save_guard.h"

namespace velmora::window {

// The logic of the main window: choosing and loading a working directory,
// saving it, and the connection list. It owns the state that lives as long as
// the window (the records as last read) and reaches the operator only through
// `view`, which must outlive it.
class frmMain {
 public:
  frmMain(MainView& view, store::FileKey key);
  frmMain(const frmMain&) = delete;
  frmMain& operator=(const frmMain&) = delete;

  // Events; AttachEvents (frmMain_events.h) routes the controls' events here.
  void Form_Load();
  void cmdExaminar_Click();
  void Toolbar_ButtonClick(int index);      // 1 Grabar, 2 Cancelar
  void ToolbarList_ButtonClick(int index);  // 1 Editar, 2 Subir, 3 Bajar
  void ListView_ItemClick(int position);    // the clicked (now selected) row, from 1
  void ListView_DblClick();
  void txtUsuario_GotFocus();
  void txtClave_GotFocus();
  void txtUsuarioRAS_GotFocus();
  void txtClaveRAS_GotFocus();
  void txtUsuarioMailqor_GotFocus();

  // Procedures.
  bool LoadConfiguration();
  bool ValidateData();
  void EnableMoveButtons(int position);
  void MoveUp();
  void MoveDown();

  // The state as the procedures left it (for tests).
  const store::ParametersRecord& parameters() const { return parameters_; }
  const store::Connections& connections() const { return connections_; }
  int connectionCount() const { return connectionCount_; }

 private:
  std::string WorkDir() const;
  void FillConnectionRows();
  void Save();
  // The three saves in order, up to the first that fails; the text to show.
  const char* WriteWorkFiles(const std::string& workDir, const std::string& mailUser);
  void OpenUpdateDialog();
  void MoveSelected(int offset);
  void ShowInformation(const std::string& text);
  TextBox& BoxOf(AccountBox box);

  MainView& view_;
  MessageBoxFailureSink sink_;
  store::WorkStore store_;
  SaveGuard guard_;
  store::ParametersRecord parameters_;
  store::Connections connections_{};
  int connectionCount_ = 0;
};

}  // namespace velmora::window
