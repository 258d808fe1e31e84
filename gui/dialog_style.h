#pragma once

#include <QIcon>
#include <QProxyStyle>

namespace velmora::gui {

// Fusion with the few changes the two forms were drawn for:
// - password boxes show every character as "*";
// - the buttons of message boxes and dialogs carry no icons;
// - a toolbar adds no frame, margin or spacing around its buttons, so they
//   fit the toolbar's designed size exactly;
// - for the same reason no toolbar ever overflows, and the picture of its
//   overflow button is never loaded;
// - a frame is drawn as a plain etched line through the middle of its
//   caption, which stands on the line near its left end, as on Windows; an
//   untitled frame's line is at the same height. Fusion draws frames from a
//   picture, and loading that picture at the first paint makes Qt probe
//   every image plugin it has, which is most of what the window's first
//   paint costs beyond the widgets themselves.
class DialogStyle final : public QProxyStyle {
 public:
  DialogStyle();

  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override;
  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override;
  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                     const QWidget* widget) const override;
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                       SubControl subControl, const QWidget* widget) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget) const override;
};

}  // namespace velmora::gui
