#include "gui/qt_command_button.h"

#include <QObject>
#include <utility>

namespace velmora::gui {

QtCommandButton::QtCommandButton(QAbstractButton& button)
    : connection_(QObject::connect(&button, &QAbstractButton::clicked, &button, [this] {
        if (click_) click_();
      })) {}

// The button outlives its adapter; its clicks must not reach a handler that is gone.
QtCommandButton::~QtCommandButton() { QObject::disconnect(connection_); }

void QtCommandButton::SetClickHandler(std::function<void()> handler) {
  click_ = std::move(handler);
}

}  // namespace velmora::gui
