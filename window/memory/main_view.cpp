#include "window/memory/main_view.h"

#include "window/frmMain.h"

namespace velmora::window {

MessageResult MemoryMainView::ShowMessage(const std::string& text, MessageIcon icon,
                                          MessageButtons buttons, const std::string& title) {
  messages_.push_back(ShownMessage{text, icon, buttons, title});
  if (buttons != MessageButtons::YesNo) return MessageResult::Ok;
  if (answers_.empty()) return MessageResult::No;
  const MessageResult answer = answers_.front();
  answers_.pop_front();
  return answer;
}

std::optional<std::string> MemoryMainView::ShowFolderBrowser(const std::string& prompt,
                                                             unsigned flags) {
  browses_.push_back(FolderBrowse{prompt, flags});
  if (folders_.empty()) return std::nullopt;
  std::optional<std::string> result = std::move(folders_.front());
  folders_.pop_front();
  return result;
}

std::unique_ptr<UpdateView> MemoryMainView::CreateUpdateView() {
  auto outcome = std::make_shared<UpdateDialogOutcome>();
  dialogs_.push_back(outcome);
  return std::make_unique<MemoryUpdateView>(updateScript_, std::move(outcome));
}

void MemoryMainView::Open(frmMain& form) {
  Attach(form);
  form.Form_Load();
  txtUsuario_.SetFocus();
}

std::vector<UpdateDialogOutcome> MemoryMainView::updateDialogs() const {
  std::vector<UpdateDialogOutcome> outcomes;
  for (const auto& outcome : dialogs_) outcomes.push_back(*outcome);
  return outcomes;
}

void MemoryMainView::Attach(frmMain& form) {
  txtUsuario_.SetGotFocusHandler([&form] { form.txtUsuario_GotFocus(); });
  txtClave_.SetGotFocusHandler([&form] { form.txtClave_GotFocus(); });
  txtUsuarioRAS_.SetGotFocusHandler([&form] { form.txtUsuarioRAS_GotFocus(); });
  txtClaveRAS_.SetGotFocusHandler([&form] { form.txtClaveRAS_GotFocus(); });
  txtUsuarioMailqor_.SetGotFocusHandler([&form] { form.txtUsuarioMailqor_GotFocus(); });
  toolbar_.SetClickHandler([&form](int index) { form.Toolbar_ButtonClick(index); });
  toolbarList_.SetClickHandler([&form](int index) { form.ToolbarList_ButtonClick(index); });
  listView_.SetItemClickHandler([&form](int position) { form.ListView_ItemClick(position); });
  listView_.SetDblClickHandler([&form] { form.ListView_DblClick(); });
}

}  // namespace velmora::window
