#pragma once

#include <QAbstractButton>
#include <QMetaObject>
#include <functional>

#include "window/controls.h"

namespace velmora::gui {

// A command button of the window logic served by a push button: its clicked
// raises Click.
class QtCommandButton final : public window::CommandButton {
 public:
  explicit QtCommandButton(QAbstractButton& button);
  ~QtCommandButton() override;
  QtCommandButton(const QtCommandButton&) = delete;
  QtCommandButton& operator=(const QtCommandButton&) = delete;

  void SetClickHandler(std::function<void()> handler) override;

 private:
  std::function<void()> click_;
  QMetaObject::Connection connection_;
};

}  // namespace velmora::gui
