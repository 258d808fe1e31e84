#pragma once

#include <functional>

#include <QMetaObject>
#include <QPushButton>

#include "window/controls.h"

namespace velmora::gui {

// Adapts a QPushButton to the window logic's CommandButton: the button's
// clicked raises Click.
class QPushButtonAdapter final : public window::CommandButton {
 public:
  explicit QPushButtonAdapter(QPushButton& button);
  ~QPushButtonAdapter() override;
  QPushButtonAdapter(const QPushButtonAdapter&) = delete;
  QPushButtonAdapter& operator=(const QPushButtonAdapter&) = delete;

  void SetClickHandler(std::function<void()> handler) override;

 private:
  std::function<void()> click_;
  QMetaObject::Connection connection_;
};

}  // namespace velmora::gui
