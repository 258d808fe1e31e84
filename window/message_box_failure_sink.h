#pragma once

#include <string>

#include "store/failure_sink.h"
#include "window/controls.h"

namespace velmora::window {

// Shows the store's failure messages (and the window's own) as a plain
// message box: OK only, no icon, the application title.
class MessageBoxFailureSink final : public store::FailureSink {
 public:
  explicit MessageBoxFailureSink(MainView& view) : view_(view) {}
  void ShowFailure(const std::string& text) override;

 private:
  MainView& view_;
};

}  // namespace velmora::window
