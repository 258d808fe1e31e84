#pragma once

#include <initializer_list>

#include <QIcon>
#include <QPixmap>

namespace velmora::gui {

// The pictures of the two forms, drawn for this program (gui/icons) and
// compiled in, each given in the sizes listed.
enum class Picture {
  kProgram,      // frmMain's window icon and the program's own: 16, 32, 48
  kUpdateForm,   // frmUpdate's window icon: 16, 32
  kBrowse,       // cmdExaminar: 16, 32
  kMailUser,     // frmMain Image1: 16, 32, 48
  kDialUp,       // frmMain Image2: 32
  kMailQorUser,  // frmMain Image3: 32
  kConnection,   // frmUpdate Image1: 16, 32
};

// The picture in every size it is given in.
QIcon PictureIcon(Picture picture);
// The picture at one of its sizes, for a picture control that shows only that.
QPixmap PicturePixmap(Picture picture, int size);

// An icon of pictures of gui/icons, one per size: `name` is the file name
// without the size and the extension (e.g. "save" for save_32.xpm).
QIcon IconFromFiles(const char* name, std::initializer_list<int> sizes);

}  // namespace velmora::gui
