#pragma once

#include <windows.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "win32/dialogs.h"

namespace velmora::win32::testing {

// Stands in for the system's dialogs: folder choices and answers are queued
// ahead, and every call is logged.
class ScriptedDialogs final : public Dialogs {
 public:
  struct Message {
    HWND owner;
    std::string text;
    window::MessageIcon icon;
    window::MessageButtons buttons;
    std::string title;
  };
  struct Browse {
    HWND owner;
    std::string prompt;
    unsigned flags;
  };

  window::MessageResult ShowMessage(HWND owner, const std::string& text, window::MessageIcon icon,
                                    window::MessageButtons buttons,
                                    const std::string& title) override;
  std::optional<std::string> BrowseForFolder(HWND owner, const std::string& prompt,
                                             unsigned flags) override;

  // The next choice in the folder browser (cancelled when none is queued).
  void QueueFolder(std::optional<std::string> folder) { folders_.push_back(std::move(folder)); }
  // The next answer to a question (No when none is queued).
  void QueueAnswer(window::MessageResult answer) { answers_.push_back(answer); }

  const std::vector<Message>& messages() const { return messages_; }
  const std::vector<Browse>& browses() const { return browses_; }
  void ClearLog() {
    messages_.clear();
    browses_.clear();
  }

 private:
  std::deque<std::optional<std::string>> folders_;
  std::deque<window::MessageResult> answers_;
  std::vector<Message> messages_;
  std::vector<Browse> browses_;
};

}  // namespace velmora::win32::testing
