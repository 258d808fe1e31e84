#pragma once

#include <QLabel>
#include <string>

#include "window/controls.h"

namespace velmora::gui {

// A label of the window logic served by a QLabel. The label keeps its
// designed size whatever its text.
class QtLabel final : public window::Label {
 public:
  explicit QtLabel(QLabel& label) : label_(label) {}

  std::string Text() const override;
  void SetText(const std::string& text) override;

 private:
  QLabel& label_;
};

}  // namespace velmora::gui
