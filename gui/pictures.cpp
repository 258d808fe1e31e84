#include "gui/pictures.h"

#include <cstring>
#include <vector>

// The pictures, compiled in (drawn by icons/draw_icons.py).
#include "icons/accept_32.xpm"
#include "icons/cancel_32.xpm"
#include "icons/connection_16.xpm"
#include "icons/connection_32.xpm"
#include "icons/dialup_32.xpm"
#include "icons/down_16.xpm"
#include "icons/edit_16.xpm"
#include "icons/folder_16.xpm"
#include "icons/folder_32.xpm"
#include "icons/mail_user_16.xpm"
#include "icons/mail_user_32.xpm"
#include "icons/mail_user_48.xpm"
#include "icons/mailqor_user_32.xpm"
#include "icons/save_32.xpm"
#include "icons/up_16.xpm"
#include "icons/update_16.xpm"
#include "icons/update_32.xpm"
#include "icons/velmora_16.xpm"
#include "icons/velmora_32.xpm"
#include "icons/velmora_48.xpm"

namespace velmora::gui {
namespace {

struct PictureFile {
  const char* name;
  int size;
  const char* const* xpm;
};

constexpr PictureFile kFiles[] = {
    {"accept", 32, accept_32_xpm},
    {"cancel", 32, cancel_32_xpm},
    {"connection", 16, connection_16_xpm},
    {"connection", 32, connection_32_xpm},
    {"dialup", 32, dialup_32_xpm},
    {"down", 16, down_16_xpm},
    {"edit", 16, edit_16_xpm},
    {"folder", 16, folder_16_xpm},
    {"folder", 32, folder_32_xpm},
    {"mail_user", 16, mail_user_16_xpm},
    {"mail_user", 32, mail_user_32_xpm},
    {"mail_user", 48, mail_user_48_xpm},
    {"mailqor_user", 32, mailqor_user_32_xpm},
    {"save", 32, save_32_xpm},
    {"up", 16, up_16_xpm},
    {"update", 16, update_16_xpm},
    {"update", 32, update_32_xpm},
    {"velmora", 16, velmora_16_xpm},
    {"velmora", 32, velmora_32_xpm},
    {"velmora", 48, velmora_48_xpm},
};

struct PictureSizes {
  const char* name;
  std::vector<int> sizes;
};

PictureSizes SizesOf(Picture picture) {
  switch (picture) {
    case Picture::kProgram:
      return {"velmora", {16, 32, 48}};
    case Picture::kUpdateForm:
      return {"update", {16, 32}};
    case Picture::kBrowse:
      return {"folder", {16, 32}};
    case Picture::kMailUser:
      return {"mail_user", {16, 32, 48}};
    case Picture::kDialUp:
      return {"dialup", {32}};
    case Picture::kMailQorUser:
      return {"mailqor_user", {32}};
    case Picture::kConnection:
      return {"connection", {16, 32}};
  }
  return {"", {}};
}

// A null pixmap for a name or size that was not drawn.
QPixmap Load(const char* name, int size) {
  for (const PictureFile& file : kFiles) {
    if (file.size == size && std::strcmp(file.name, name) == 0) return QPixmap(file.xpm);
  }
  return {};
}

QIcon IconOf(const char* name, const std::vector<int>& sizes) {
  QIcon icon;
  for (const int size : sizes) icon.addPixmap(Load(name, size));
  return icon;
}

}  // namespace

QIcon IconFromFiles(const char* name, std::initializer_list<int> sizes) {
  return IconOf(name, std::vector<int>(sizes));
}

QIcon PictureIcon(Picture picture) {
  const PictureSizes files = SizesOf(picture);
  return IconOf(files.name, files.sizes);
}

QPixmap PicturePixmap(Picture picture, int size) { return Load(SizesOf(picture).name, size); }

}  // namespace velmora::gui
