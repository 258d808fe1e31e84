#include "window/memory/update_view.h"

#include <utility>

#include "window/frmUpdate.h"

namespace velmora::window {

MemoryUpdateView::MemoryUpdateView(UpdateDialogScript script,
                                   std::shared_ptr<UpdateDialogOutcome> outcome)
    : script_(std::move(script)), outcome_(std::move(outcome)) {}

void MemoryUpdateView::ShowModal(frmUpdate& logic) {
  Attach(logic);
  open_ = true;
  outcome_->shownModally = true;
  logic.Form_Load();
  txtServer_.SetFocus();
  if (script_) script_(*this, logic);
  if (open_) CloseThroughFrame();
  logic_ = nullptr;
}

void MemoryUpdateView::Close() {
  open_ = false;
  outcome_->closed = true;
}

void MemoryUpdateView::CloseThroughFrame() {
  if (logic_ != nullptr) logic_->Form_Close();
  outcome_->closedThroughFrame = true;
  Close();
}

void MemoryUpdateView::Attach(frmUpdate& logic) {
  logic_ = &logic;
  txtServer_.SetGotFocusHandler([&logic] { logic.txtServer_GotFocus(); });
  txtAddress_.SetGotFocusHandler([&logic] { logic.txtAddress_GotFocus(); });
  txtPort_.SetGotFocusHandler([&logic] { logic.txtPort_GotFocus(); });
  txtPort_.SetKeyFilter([&logic](int key) { return logic.txtPort_KeyPress(key); });
  toolbar_.SetClickHandler([&logic](int index) { logic.Toolbar_ButtonClick(index); });
}

}  // namespace velmora::window
