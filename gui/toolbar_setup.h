#pragma once

#include <initializer_list>

#include <QSize>
#include <QToolBar>

#include "gui/image_list.h"

namespace velmora::gui {

enum class ToolTips { kFromForm, kNone };

// Dresses a toolbar of a form: button n shows image imageNumbers[n - 1] of
// `images` and gets `buttonSize`; with DialogStyle the bar adds nothing
// around them, so they fit its designed size (ApplicationSetup). Buttons
// are reachable with Tab and carry their caption, without "&", as their
// accessible name. With ToolTips::kNone no button shows a tooltip (Qt would
// otherwise repeat the caption).
void DressToolbar(QToolBar& bar, const ImageList& images, std::initializer_list<int> imageNumbers,
                  QSize buttonSize, ToolTips toolTips);

// The "&Grabar" / "&Cancelar" toolbar that both forms share: pictures 1 and 3
// of ToolbarImages(), 92 x 38 buttons, no tooltips.
void DressSaveCancelToolbar(QToolBar& bar);

// The button of toolbar button number `number` (from 1).
QWidget* ToolbarButton(const QToolBar& bar, int number);

// A caption without its access-letter marks ("&Grabar" -> "Grabar").
QString WithoutAccessMark(QString caption);

}  // namespace velmora::gui
