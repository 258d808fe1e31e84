#include "window/message_box_failure_sink.h"

#include "window/texts.h"

namespace velmora::window {

void MessageBoxFailureSink::ShowFailure(const std::string& text) {
  view_.ShowMessage(text, MessageIcon::None, MessageButtons::Ok, texts::kAppTitle);
}

}  // namespace velmora::window
