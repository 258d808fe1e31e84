/*
 * Holds a caption as a plain string; Text returns a copy, so a later SetText leaves earlier
 * results unchanged.
 */
#pragma once

#include <string>

#include "window/controls.h"

namespace velmora::window {

class MemoryLabel final : public Label {
 public:
  explicit MemoryLabel(std::string text = std::string()) : text_(std::move(text)) {}
  std::string Text() const override { return text_; }
  void SetText(const std::string& text) override { text_ = text; }

 private:
  std::string text_;
};

}  // namespace velmora::window
