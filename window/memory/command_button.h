#pragma once

#include <functional>
#include <utility>

#include "window/controls.h"

namespace velmora::window {

// A push button in memory.
class MemoryCommandButton final : public CommandButton {
 public:
  void SetClickHandler(std::function<void()> handler) override { click_ = std::move(handler); }

  // The operator presses the button: raises Click. True when a handler took it.
  bool Click() {
    if (!click_) return false;
    click_();
    return true;
  }

 private:
  std::function<void()> click_;
};

}  // namespace velmora::window
