#include "gui/system_dialogs.h"

#include "gui/folder_browser.h"
#include "gui/message_box.h"

namespace velmora::gui {

window::MessageResult SystemDialogs::ShowMessage(QWidget& owner, const QString& text,
                                                 window::MessageIcon icon,
                                                 window::MessageButtons buttons,
                                                 const QString& title) {
  const std::unique_ptr<QMessageBox> box = BuildMessageBox(&owner, text, icon, buttons, title);
  return RunMessageBox(*box, buttons);
}

std::optional<QString> SystemDialogs::BrowseForFolder(QWidget& owner, const QString& prompt) {
  const std::unique_ptr<FolderBrowser> browser = BuildFolderBrowser(&owner, prompt);
  return RunFolderBrowser(*browser);
}

}  // namespace velmora::gui
