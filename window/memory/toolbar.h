#pragma once

#include <functional>
#include <vector>

#include "window/controls.h"

namespace velmora::window {

// A toolbar in memory; every button starts enabled, as the form builds it.
class MemoryToolbar final : public Toolbar {
 public:
  explicit MemoryToolbar(int buttonCount);

  int ButtonCount() const override { return static_cast<int>(enabled_.size()); }
  // False for a number without a button.
  bool ButtonEnabled(int index) const override;
  // A number without a button is ignored.
  void SetButtonEnabled(int index, bool enabled) override;

  // The operator presses button `index`: like a real toolbar, a disabled or
  // missing button delivers no click. True when the click was delivered.
  bool Click(int index);
  void SetButtonClickHandler(std::function<void(int)> handler) override {
    clicked_ = std::move(handler);
  }

 private:
  bool Exists(int index) const { return index >= 1 && index <= ButtonCount(); }

  std::vector<bool> enabled_;
  std::function<void(int)> clicked_;
};

}  // namespace velmora::window
