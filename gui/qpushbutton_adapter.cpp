#include "gui/qpushbutton_adapter.h"

#include <utility>

#include <QObject>

namespace velmora::gui {

QPushButtonAdapter::QPushButtonAdapter(QPushButton& button)
    : connection_(QObject::connect(&button, &QPushButton::clicked, &button, [this] {
        if (click_) click_();
      })) {}

// The button outlives its adapter; its clicks must not reach a handler that is gone.
QPushButtonAdapter::~QPushButtonAdapter() { QObject::disconnect(connection_); }

void QPushButtonAdapter::SetClickHandler(std::function<void()> handler) {
  click_ = std::move(handler);
}

}  // namespace velmora::gui
