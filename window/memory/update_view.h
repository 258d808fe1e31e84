#pragma once

#include <functional>
#include <memory>

#include "window/controls.h"
#include "window/memory/focus_scope.h"
#include "window/memory/text_box.h"
#include "window/memory/toolbar.h"

namespace velmora::window {

class MemoryUpdateView;

// What became of one showing of the edit dialog, kept after the dialog's
// controls are gone.
struct UpdateDialogOutcome {
  bool shownModally = false;
  bool closed = false;
  bool closedThroughFrame = false;
};

// What the operator does while the dialog is open.
using UpdateDialogScript = std::function<void(MemoryUpdateView&)>;

// The edit dialog in memory. ShowModal raises Load, puts the focus in
// txtServer as the real dialog opens, then runs the script as the modal loop;
// a dialog still open when the script ends is closed through its frame.
class MemoryUpdateView final : public UpdateView {
 public:
  MemoryUpdateView(UpdateDialogScript script, std::shared_ptr<UpdateDialogOutcome> outcome);

  MemoryTextBox& txtServer() override { return txtServer_; }
  MemoryTextBox& txtAddress() override { return txtAddress_; }
  MemoryTextBox& txtPort() override { return txtPort_; }
  MemoryToolbar& toolbar() override { return toolbar_; }
  void ShowModal() override;
  void Close() override;
  void SetLoadHandler(std::function<void()> handler) override { load_ = std::move(handler); }
  void SetCloseHandler(std::function<void()> handler) override { frameClose_ = std::move(handler); }

  // The operator closes the dialog with the close box of its frame: raises
  // Close, then closes.
  void CloseThroughFrame();
  bool open() const { return open_; }
  std::string FocusedBox() const { return focus_.FocusedName(); }

 private:
  UpdateDialogScript script_;
  std::shared_ptr<UpdateDialogOutcome> outcome_;
  MemoryFocusScope focus_;
  MemoryTextBox txtServer_{"txtServer", focus_};
  MemoryTextBox txtAddress_{"txtAddress", focus_};
  MemoryTextBox txtPort_{"txtPort", focus_};
  MemoryToolbar toolbar_{2};
  std::function<void()> load_;
  std::function<void()> frameClose_;
  bool open_ = false;
};

}  // namespace velmora::window
