/*
 * Plays the main window without a screen: requests for a message box or a folder are logged first,
 * then answered from what was queued ahead. The queues are emptied from the front, so entries must
 * be queued in the order in which the form asks. Each dialog shares its outcome with this view,
 * which can therefore still read it once the dialog is destroyed.
 */
#include "window/memory/main_view.h"

#include "window/frmMain.h"
#include "window/frmMain_events.h"

namespace velmora::window {

MessageResult MemoryMainView::ShowMessage(const std::string& text, MessageIcon icon,
                                          MessageButtons buttons, const std::string& title) {
  messages_.push_back(ShownMessage{text, icon, buttons, title});
  // Only Yes/No boxes use up an answer, so an OK box between two questions does not shift the
  // queue.
  if (buttons != MessageButtons::kYesNo) return MessageResult::kOk;
  if (answers_.empty()) return MessageResult::kNo;
  const MessageResult answer = answers_.front();
  answers_.pop_front();
  return answer;
}

std::optional<std::string> MemoryMainView::ShowFolderBrowser(const std::string& prompt,
                                                             unsigned flags) {
  browses_.push_back(FolderBrowse{prompt, flags});
  if (folders_.empty()) return std::nullopt;
  // A queued nullopt is a scripted cancel and takes up a place in the queue like any folder.
  std::optional<std::string> result = std::move(folders_.front());
  folders_.pop_front();
  return result;
}

std::unique_ptr<UpdateView> MemoryMainView::CreateUpdateView() {
  auto outcome = std::make_shared<UpdateDialogOutcome>();
  dialogs_.push_back(outcome);
  // The script is copied, so a dialog keeps the one that was set when it was created.
  return std::make_unique<MemoryUpdateView>(updateScript_, std::move(outcome));
}

void MemoryMainView::Open(frmMain& form) {
  // Attached first, so that events raised during Form_Load and by SetFocus reach the form.
  AttachEvents(*this, form);
  form.Form_Load();
  txtUsuario_.SetFocus();
}

std::vector<UpdateDialogOutcome> MemoryMainView::updateDialogs() const {
  std::vector<UpdateDialogOutcome> outcomes;
  for (const auto& outcome : dialogs_) outcomes.push_back(*outcome);
  return outcomes;
}

}  // namespace velmora::window
