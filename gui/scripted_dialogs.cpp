#include "gui/scripted_dialogs.h"

namespace velmora::gui {

void ScriptedDialogs::ClearLog() {
  messages_.clear();
  folderPrompts_.clear();
}

window::MessageResult ScriptedDialogs::ShowMessage(QWidget& owner, const QString& text,
                                                   window::MessageIcon icon,
                                                   window::MessageButtons buttons,
                                                   const QString& title) {
  messages_.push_back({text, icon, buttons, title, &owner});
  if (!answers_.empty()) {
    const window::MessageResult answer = answers_.front();
    answers_.pop_front();
    return answer;
  }
  return buttons == window::MessageButtons::kYesNo ? window::MessageResult::kNo
                                                   : window::MessageResult::kOk;
}

std::optional<QString> ScriptedDialogs::BrowseForFolder(QWidget& /*owner*/, const QString& prompt) {
  folderPrompts_.push_back(prompt);
  if (folders_.empty()) return std::nullopt;
  const bool cancelled = !folders_.front().has_value();
  const QString folder = folders_.front().value_or(QString());
  folders_.pop_front();
  if (cancelled) return std::nullopt;
  return folder;
}

}  // namespace velmora::gui
