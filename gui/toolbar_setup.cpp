#include "gui/toolbar_setup.h"

#include <memory>

#include <QAction>
#include <QEvent>
#include <QList>
#include <QWidget>

namespace velmora::gui {
namespace {

// Swallows the tooltip requests of the widgets it watches.
class ToolTipBlocker final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ToolTip) return true;
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

QString WithoutAccessMark(QString caption) {
  caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  caption.remove(QLatin1Char('&'));
  caption.replace(QStringLiteral("\x01"), QStringLiteral("&"));
  return caption;
}

void DressToolbar(QToolBar& bar, const ImageList& images, std::initializer_list<int> imageNumbers,
                  QSize buttonSize, ToolTips toolTips) {
  bar.setIconSize(images.imageSize());
  QObject* blocker = nullptr;
  if (toolTips == ToolTips::kNone) {
    blocker = std::make_unique<ToolTipBlocker>(&bar).release();  // the bar owns it
  }
  const QList<QAction*> buttons = bar.actions();
  auto number = imageNumbers.begin();
  for (QAction* action : buttons) {
    if (number != imageNumbers.end()) action->setIcon(images.image(*number++));
    QWidget* button = bar.widgetForAction(action);
    if (button == nullptr) continue;
    button->setFixedSize(buttonSize);
    button->setFocusPolicy(Qt::TabFocus);
    button->setAccessibleName(WithoutAccessMark(action->iconText()));
    if (blocker != nullptr) button->installEventFilter(blocker);
  }
}

void DressSaveCancelToolbar(QToolBar& bar) {
  DressToolbar(bar, ToolbarImages(), {1, 3}, QSize(92, 38), ToolTips::kNone);
}

QWidget* ToolbarButton(const QToolBar& bar, int number) {
  return bar.widgetForAction(bar.actions().at(number - 1));
}

}  // namespace velmora::gui
