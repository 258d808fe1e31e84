#include "gui/qt_toolbar.h"

namespace velmora::gui {

QtToolbar::QtToolbar(QToolBar& bar, const std::function<void(int index)>& onButtonClick)
    : bar_(bar) {
  const QList<QAction*> buttons = bar_.actions();
  for (int i = 0; i < buttons.size(); ++i) {
    QObject::connect(buttons[i], &QAction::triggered, &bar_,
                     [onButtonClick, index = i + 1] { onButtonClick(index); });
  }
}

int QtToolbar::ButtonCount() const { return static_cast<int>(bar_.actions().size()); }

bool QtToolbar::ButtonEnabled(int index) const {
  const QAction* button = Button(index);
  return button != nullptr && button->isEnabled();
}

void QtToolbar::SetButtonEnabled(int index, bool enabled) {
  if (QAction* button = Button(index)) button->setEnabled(enabled);
}

QAction* QtToolbar::Button(int index) const {
  const QList<QAction*> buttons = bar_.actions();
  if (index < 1 || index > buttons.size()) return nullptr;
  return buttons[index - 1];
}

}  // namespace velmora::gui
