#pragma once

#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "gui/dialogs.h"

namespace velmora::gui {

// Dialogs that answer from prepared queues and record what they were asked,
// for tests and the screenshot tool. With its queue empty, the folder chooser
// is cancelled and a message box is closed with OK (a question with No).
class ScriptedDialogs final : public Dialogs {
 public:
  struct Message {
    QString text;
    window::MessageIcon icon;
    window::MessageButtons buttons;
    QString title;
    // The window the box was owned by, as asked.
    QWidget* owner;
  };

  void QueueFolder(std::optional<QString> answer) { folders_.push_back(std::move(answer)); }
  void QueueAnswer(window::MessageResult answer) { answers_.push_back(answer); }

  const std::vector<Message>& messages() const { return messages_; }
  const std::vector<QString>& folderPrompts() const { return folderPrompts_; }
  void ClearLog();

  window::MessageResult ShowMessage(QWidget& owner, const QString& text, window::MessageIcon icon,
                                    window::MessageButtons buttons, const QString& title) override;
  std::optional<QString> BrowseForFolder(QWidget& owner, const QString& prompt) override;

 private:
  std::deque<std::optional<QString>> folders_;
  std::deque<window::MessageResult> answers_;
  std::vector<Message> messages_;
  std::vector<QString> folderPrompts_;
};

}  // namespace velmora::gui
