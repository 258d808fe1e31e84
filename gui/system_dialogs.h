#pragma once

#include "gui/dialogs.h"

namespace velmora::gui {

// The real message boxes and folder chooser.
class SystemDialogs final : public Dialogs {
 public:
  window::MessageResult ShowMessage(QWidget& owner, const QString& text, window::MessageIcon icon,
                                    window::MessageButtons buttons, const QString& title) override;
  std::optional<QString> BrowseForFolder(QWidget& owner, const QString& prompt) override;
};

}  // namespace velmora::gui
