#pragma once

#include <optional>

#include <QString>
#include <QWidget>

#include "window/controls.h"

namespace velmora::gui {

// The modal dialogs the main window opens on the logic's behalf. The program
// uses SystemDialogs; tests and the screenshot tool put ScriptedDialogs in
// their place so that nothing waits for an operator.
class Dialogs {
 public:
  virtual ~Dialogs() = default;

  virtual window::MessageResult ShowMessage(QWidget& owner, const QString& text,
                                            window::MessageIcon icon,
                                            window::MessageButtons buttons,
                                            const QString& title) = 0;
  // The chosen folder's path, empty text for an item without one, nullopt
  // when cancelled.
  virtual std::optional<QString> BrowseForFolder(QWidget& owner, const QString& prompt) = 0;
};

}  // namespace velmora::gui
