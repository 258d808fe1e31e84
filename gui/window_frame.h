#pragma once

#include <QWidget>

namespace velmora::gui {

// Gives a form the frame both windows have: a single fixed border at its
// designed client size, a title bar with the system menu and a close box,
// and no minimize or maximize box. `kind` is Qt::Window or Qt::Dialog.
void FixWindowFrame(QWidget& window, Qt::WindowType kind);

// Moves a top-level window to the middle of the screen's available area.
void CenterOnScreen(QWidget& window);

}  // namespace velmora::gui
