#include "scripted_dialogs.h"

namespace velmora::win32::testing {

window::MessageResult ScriptedDialogs::ShowMessage(HWND owner, const std::string& text,
                                                   window::MessageIcon icon,
                                                   window::MessageButtons buttons,
                                                   const std::string& title) {
  messages_.push_back({owner, text, icon, buttons, title});
  if (buttons != window::MessageButtons::kYesNo) return window::MessageResult::kOk;
  if (answers_.empty()) return window::MessageResult::kNo;
  const window::MessageResult answer = answers_.front();
  answers_.pop_front();
  return answer;
}

std::optional<std::string> ScriptedDialogs::BrowseForFolder(HWND owner, const std::string& prompt,
                                                            unsigned flags) {
  browses_.push_back({owner, prompt, flags});
  if (folders_.empty()) return std::nullopt;
  std::optional<std::string> folder = folders_.front();
  folders_.pop_front();
  return folder;
}

}  // namespace velmora::win32::testing
