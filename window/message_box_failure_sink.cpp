/*
 * Passes each failure text to the main view's message box and ignores the answer.
 */
#include "window/message_box_failure_sink.h"

#include "window/texts.h"

namespace velmora::window {

void MessageBoxFailureSink::ShowFailure(const std::string& text) {
  view_.ShowMessage(text, MessageIcon::kNone, MessageButtons::kOk, texts::kAppTitle);
}

}  // namespace velmora::window
