#include "gui/qtoolbar_adapter.h"

#include <utility>

#include <QObject>

namespace velmora::gui {

QToolBarAdapter::QToolBarAdapter(QToolBar& bar) : bar_(bar) {
  const QList<QAction*> buttons = bar_.actions();
  for (int i = 0; i < buttons.size(); ++i) {
    connections_.push_back(
        QObject::connect(buttons[i], &QAction::triggered, &bar_, [this, index = i + 1] {
          if (buttonClick_) buttonClick_(index);
        }));
  }
}

// The bar outlives its adapter; its clicks must not reach a handler that is gone.
QToolBarAdapter::~QToolBarAdapter() {
  for (const QMetaObject::Connection& connection : connections_) QObject::disconnect(connection);
}

int QToolBarAdapter::ButtonCount() const { return static_cast<int>(bar_.actions().size()); }

bool QToolBarAdapter::ButtonEnabled(int index) const {
  const QAction* button = Button(index);
  return button != nullptr && button->isEnabled();
}

void QToolBarAdapter::SetButtonEnabled(int index, bool enabled) {
  if (QAction* button = Button(index)) button->setEnabled(enabled);
}

void QToolBarAdapter::SetButtonClickHandler(std::function<void(int index)> handler) {
  buttonClick_ = std::move(handler);
}

QAction* QToolBarAdapter::Button(int index) const {
  const QList<QAction*> buttons = bar_.actions();
  if (index < 1 || index > buttons.size()) return nullptr;
  return buttons[index - 1];
}

}  // namespace velmora::gui
