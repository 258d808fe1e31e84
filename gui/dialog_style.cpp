#include "gui/dialog_style.h"

#include <QGroupBox>
#include <QPainter>
#include <QPalette>
#include <QString>
#include <QStyleOption>
#include <algorithm>

namespace velmora::gui {

DialogStyle::DialogStyle() : QProxyStyle(QStringLiteral("Fusion")) {}

int DialogStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                           QStyleHintReturn* returnData) const {
  if (hint == SH_LineEdit_PasswordCharacter) return '*';
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}

int DialogStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                             const QWidget* widget) const {
  switch (metric) {
    case PM_ToolBarFrameWidth:
    case PM_ToolBarItemMargin:
    case PM_ToolBarItemSpacing:
      return 0;
    default:
      return QProxyStyle::pixelMetric(metric, option, widget);
  }
}

QIcon DialogStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                const QWidget* widget) const {
  if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton) {
    return {};
  }
  return QProxyStyle::standardIcon(icon, option, widget);
}

void DialogStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                QPainter* painter, const QWidget* widget) const {
  if (element != PE_FrameGroupBox) {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    return;
  }
  // Fusion's frame starts below the title line, where its title is drawn;
  // an untitled frame starts a few pixels down.
  constexpr int kTopMargin = 3;
  const auto* box = qobject_cast<const QGroupBox*>(widget);
  const bool titled = box == nullptr || box->isCheckable() || !box->title().isEmpty();
  const int top = titled
                      ? std::max(proxy()->pixelMetric(PM_ExclusiveIndicatorHeight, option, widget),
                                 option->fontMetrics.height()) +
                            kTopMargin
                      : kTopMargin;
  // An etched line: a dark rectangle with a light one a pixel below and to
  // the right of it.
  const QRect area = option->rect.adjusted(0, top, -1, -1);
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, false);
  painter->setBrush(Qt::NoBrush);
  painter->setPen(option->palette.color(QPalette::Light));
  painter->drawRect(area.translated(1, 1).adjusted(0, 0, -1, -1));
  painter->setPen(option->palette.color(QPalette::Mid));
  painter->drawRect(area.adjusted(0, 0, -1, -1));
  painter->restore();
}

}  // namespace velmora::gui
