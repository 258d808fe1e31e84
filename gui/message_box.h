#pragma once

#include <memory>

#include <QMessageBox>
#include <QString>

#include "window/controls.h"

namespace velmora::gui {

// The message box the window logic asks for: its text as plain text (a CR LF
// starts a new line), the icon, the buttons and the title, the application
// title "Velmora" when none is given. Yes is the default button of a
// question. Not yet shown.
std::unique_ptr<QMessageBox> BuildMessageBox(QWidget* owner, const QString& text,
                                             window::MessageIcon icon,
                                             window::MessageButtons buttons, const QString& title);

// Shows the box modally and tells which button closed it. A question closed
// without a button (Escape, the close box) answers No.
window::MessageResult RunMessageBox(QMessageBox& box, window::MessageButtons buttons);

}  // namespace velmora::gui
