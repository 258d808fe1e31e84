/*
 * Runs the whole life of the dialog inside ShowModal and records in the shared outcome how it
 * ended.
 */
#include "window/memory/update_view.h"

#include <utility>

namespace velmora::window {

MemoryUpdateView::MemoryUpdateView(UpdateDialogScript script,
                                   std::shared_ptr<UpdateDialogOutcome> outcome)
    : script_(std::move(script)), outcome_(std::move(outcome)) {}

void MemoryUpdateView::ShowModal() {
  open_ = true;
  outcome_->shownModally = true;
  if (load_) load_();
  txtServer_.SetFocus();
  if (script_) script_(*this);
  // A script that closed the dialog itself has cleared open_, so no frame close follows.
  if (open_) CloseThroughFrame();
}

void MemoryUpdateView::Close() {
  open_ = false;
  outcome_->closed = true;
}

void MemoryUpdateView::CloseThroughFrame() {
  // The handler runs while open() is still true; Close clears it afterwards.
  if (frameClose_) frameClose_();
  outcome_->closedThroughFrame = true;
  Close();
}

}  // namespace velmora::window
