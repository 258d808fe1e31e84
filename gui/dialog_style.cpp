#include "gui/dialog_style.h"

#include <QPainter>
#include <QPalette>
#include <QString>
#include <QStyleOption>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>

namespace velmora::gui {

DialogStyle::DialogStyle() : QProxyStyle(QStringLiteral("Fusion")) {}

int DialogStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                           QStyleHintReturn* returnData) const {
  if (hint == SH_LineEdit_PasswordCharacter) return '*';
  // Sí, No and Aceptar as on a Windows message box: words only, whatever
  // the desktop's theme would put beside them.
  if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 0;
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
  // An etched line: a dark rectangle with a light one a pixel below and to
  // the right of it.
  const QRect area = option->rect.adjusted(0, 0, -1, -1);
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, false);
  painter->setBrush(Qt::NoBrush);
  painter->setPen(option->palette.color(QPalette::Light));
  painter->drawRect(area.translated(1, 1).adjusted(0, 0, -1, -1));
  painter->setPen(option->palette.color(QPalette::Mid));
  painter->drawRect(area.adjusted(0, 0, -1, -1));
  painter->restore();
}

namespace {

// Where a frame's caption sits: from a few pixels in from the left edge, at
// the top, over the line, with a pixel and a half of room each side.
constexpr int kTitleLeft = 6;
constexpr int kTitlePadding = 2;

// The height of a frame's top line: through the middle of its caption line,
// whether or not it has a caption, so untitled frames line up with titled ones.
int FrameLineTop(const QStyleOption& option) { return option.fontMetrics.height() / 2; }

}  // namespace

QRect DialogStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                  SubControl subControl, const QWidget* widget) const {
  const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
  if (control != CC_GroupBox || box == nullptr || (box->subControls & SC_GroupBoxCheckBox)) {
    return QProxyStyle::subControlRect(control, option, subControl, widget);
  }
  const int captionHeight = box->fontMetrics.height();
  switch (subControl) {
    case SC_GroupBoxFrame:
      return box->rect;
    case SC_GroupBoxLabel: {
      if (box->text.isEmpty()) return {};
      const int width = box->fontMetrics.horizontalAdvance(box->text) + 2 * kTitlePadding;
      return {box->rect.left() + kTitleLeft, box->rect.top(), width, captionHeight};
    }
    case SC_GroupBoxContents:
      return box->rect.adjusted(2, captionHeight, -2, -2);
    default:
      return QProxyStyle::subControlRect(control, option, subControl, widget);
  }
}

void DialogStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                     QPainter* painter, const QWidget* widget) const {
  const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
  if (control != CC_GroupBox || box == nullptr || (box->subControls & SC_GroupBoxCheckBox)) {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    return;
  }
  if (box->subControls & SC_GroupBoxFrame) {
    QStyleOptionFrame frame;
    frame.QStyleOption::operator=(*box);
    frame.rect = proxy()
                     ->subControlRect(CC_GroupBox, box, SC_GroupBoxFrame, widget)
                     .adjusted(0, FrameLineTop(*box), 0, 0);
    proxy()->drawPrimitive(PE_FrameGroupBox, &frame, painter, widget);
  }
  if ((box->subControls & SC_GroupBoxLabel) && !box->text.isEmpty()) {
    // The caption interrupts the line, as a Windows group box's does.
    const QRect label = proxy()->subControlRect(CC_GroupBox, box, SC_GroupBoxLabel, widget);
    painter->fillRect(label, box->palette.brush(QPalette::Window));
    int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
    if (!proxy()->styleHint(SH_UnderlineShortcut, box, widget)) flags |= Qt::TextHideMnemonic;
    proxy()->drawItemText(painter, label, flags, box->palette, box->state & State_Enabled,
                          box->text, QPalette::WindowText);
  }
}

}  // namespace velmora::gui
