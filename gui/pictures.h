#pragma once

#include <QIcon>

namespace velmora::gui {

// The pictures of the two forms, drawn for this program (gui/icons), each
// with every size it is given in.
enum class Picture {
  Program,      // frmMain's window icon and the program's own
  UpdateForm,   // frmUpdate's window icon
  Browse,       // cmdExaminar
  MailUser,     // frmMain Image1
  DialUp,       // frmMain Image2
  MailQorUser,  // frmMain Image3
  Connection,   // frmUpdate Image1
};

QIcon PictureIcon(Picture picture);

// An icon of the given files in gui/icons (names without the size and
// extension, e.g. "save"), one file per size.
QIcon IconFromFiles(const char* name, std::initializer_list<int> sizes);

}  // namespace velmora::gui
