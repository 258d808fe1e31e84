#include "gui/pictures.h"

#include <mutex>

#include <QString>

// Resources of a static library must be registered by hand, and from the
// global namespace.
static void RegisterGuiPictures() { Q_INIT_RESOURCE(gui_pictures); }

namespace velmora::gui {

QIcon IconFromFiles(const char* name, std::initializer_list<int> sizes) {
  static std::once_flag registered;
  std::call_once(registered, RegisterGuiPictures);
  QIcon icon;
  for (const int size : sizes) {
    icon.addFile(QStringLiteral(":/velmora/icons/%1_%2.png").arg(QLatin1String(name)).arg(size),
                 QSize(size, size));
  }
  return icon;
}

QIcon PictureIcon(Picture picture) {
  switch (picture) {
    case Picture::Program:
      return IconFromFiles("velmora", {16, 32, 48});
    case Picture::UpdateForm:
      return IconFromFiles("update", {16, 32});
    case Picture::Browse:
      return IconFromFiles("folder", {16, 32});
    case Picture::MailUser:
      return IconFromFiles("mail_user", {16, 32, 48});
    case Picture::DialUp:
      return IconFromFiles("dialup", {32});
    case Picture::MailQorUser:
      return IconFromFiles("mailqor_user", {32});
    case Picture::Connection:
      return IconFromFiles("connection", {16, 32});
  }
  return {};
}

}  // namespace velmora::gui
