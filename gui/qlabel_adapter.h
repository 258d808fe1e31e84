#pragma once

#include <string>

#include <QLabel>

#include "window/controls.h"

namespace velmora::gui {

// Adapts a QLabel to the window logic's Label. The label keeps its
// designed size whatever its text.
class QLabelAdapter final : public window::Label {
 public:
  explicit QLabelAdapter(QLabel& label) : label_(label) {}

  std::string Text() const override;
  void SetText(const std::string& text) override;

 private:
  QLabel& label_;
};

}  // namespace velmora::gui
