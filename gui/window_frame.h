#pragma once

#include <QWidget>

namespace velmora::gui {

// Gives a form the frame both windows have: a single fixed border at its
// designed client size, a title bar with the system menu and a close box,
// and no minimize or maximize box. `kind` is Qt::Window or Qt::Dialog.
void FixWindowFrame(QWidget& window, Qt::WindowType kind);

// Moves a top-level window to the middle of the screen's available area,
// and, once shown, centres its frame there as soon as the frame is known (as
// CentreOnOwnerOnceFramed does for a dialog). Call it once.
void CenterOnScreen(QWidget& window);

// Keeps a dialog centred on its owner's window, frame on frame, each time it
// is shown. A window manager adds the frame (and its title bar) only after
// the dialog is mapped, so the dialog is centred once as it shows and again
// as soon as its frame is known; after that it stays where the operator puts
// it. Without a window manager the frame is the client area.
void CentreOnOwnerOnceFramed(QWidget& dialog);

}  // namespace velmora::gui
