#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "window/controls.h"
#include "window/memory/command_button.h"
#include "window/memory/focus_scope.h"
#include "window/memory/label.h"
#include "window/memory/list_view.h"
#include "window/memory/text_box.h"
#include "window/memory/toolbar.h"
#include "window/memory/update_view.h"
#include "window/texts.h"

namespace velmora::window {

class frmMain;

// One message box as it was shown.
struct ShownMessage {
  std::string text;
  MessageIcon icon;
  MessageButtons buttons;
  std::string title;

  bool operator==(const ShownMessage&) const = default;
};

// One opening of the folder browser.
struct FolderBrowse {
  std::string prompt;
  unsigned flags;

  bool operator==(const FolderBrowse&) const = default;
};

// The main window in memory. The operator's choices are scripted ahead:
// folder-browser results and answers to questions are taken from queues, and
// the edit dialog runs a script. Every message box is logged in order.
class MemoryMainView final : public MainView {
 public:
  MemoryLabel& lblPath() override { return lblPath_; }
  MemoryLabel& lblMsg() override { return lblMsg_; }
  MemoryTextBox& txtUsuario() override { return txtUsuario_; }
  MemoryTextBox& txtClave() override { return txtClave_; }
  MemoryTextBox& txtUsuarioRAS() override { return txtUsuarioRAS_; }
  MemoryTextBox& txtClaveRAS() override { return txtClaveRAS_; }
  MemoryTextBox& txtUsuarioMailqor() override { return txtUsuarioMailqor_; }
  MemoryCommandButton& cmdExaminar() override { return cmdExaminar_; }
  MemoryToolbar& toolbar() override { return toolbar_; }
  MemoryToolbar& toolbarList() override { return toolbarList_; }
  MemoryListView& listView() override { return listView_; }

  // Logs the box; a question takes the next queued answer (No when none is
  // queued), any other box answers Ok.
  MessageResult ShowMessage(const std::string& text, MessageIcon icon, MessageButtons buttons,
                            const std::string& title) override;
  // Logs the call and returns the next queued result (cancelled when none is queued).
  std::optional<std::string> ShowFolderBrowser(const std::string& prompt, unsigned flags) override;
  std::unique_ptr<UpdateView> CreateUpdateView() override;
  void EndProgram() override { programEnded_ = true; }

  // Attaches `form` to the controls' events (AttachEvents), runs its Load and
  // puts the focus in txtUsuario, as the real window opens. `form` must
  // outlive the view's use.
  void Open(frmMain& form);

  // The operator's script.
  void QueueFolder(std::optional<std::string> result) { folders_.push_back(std::move(result)); }
  void QueueAnswer(MessageResult answer) { answers_.push_back(answer); }
  void SetUpdateDialogScript(UpdateDialogScript script) { updateScript_ = std::move(script); }

  // What happened.
  const std::vector<ShownMessage>& messages() const { return messages_; }
  void ClearMessages() { messages_.clear(); }
  const std::vector<FolderBrowse>& browses() const { return browses_; }
  std::vector<UpdateDialogOutcome> updateDialogs() const;
  std::string FocusedBox() const { return focus_.FocusedName(); }
  bool programEnded() const { return programEnded_; }

 private:
  MemoryFocusScope focus_;
  MemoryLabel lblPath_{texts::kPathCaption};
  MemoryLabel lblMsg_;
  MemoryTextBox txtUsuario_{"txtUsuario", focus_};
  MemoryTextBox txtClave_{"txtClave", focus_};
  MemoryTextBox txtUsuarioRAS_{"txtUsuarioRAS", focus_};
  MemoryTextBox txtClaveRAS_{"txtClaveRAS", focus_};
  MemoryTextBox txtUsuarioMailqor_{"txtUsuarioMailqor", focus_};
  MemoryCommandButton cmdExaminar_;
  MemoryToolbar toolbar_{2};
  MemoryToolbar toolbarList_{3};
  MemoryListView listView_;

  std::deque<std::optional<std::string>> folders_;
  std::deque<MessageResult> answers_;
  UpdateDialogScript updateScript_;
  std::vector<ShownMessage> messages_;
  std::vector<FolderBrowse> browses_;
  std::vector<std::shared_ptr<UpdateDialogOutcome>> dialogs_;
  bool programEnded_ = false;
};

}  // namespace velmora::window
