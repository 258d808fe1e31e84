#pragma once

#include <span>

// What the two windows hold: every control with its kind, frame, text,
// place and size in twips (15 to a pixel at 96 DPI; left and top from the
// frame's outer corner for a control in a frame) and its tab index. The
// controls are made, and drawn, in the order listed: a frame before what it
// holds.
namespace velmora::win32 {

enum class ControlKind {
  kFrame,          // group box
  kLabel,          // static text
  kTextBox,        // single-line edit
  kPasswordBox,    // single-line edit showing "*"
  kPictureButton,  // push button with an icon in place of a caption
  kPicture,        // static icon
  kToolbar,        // ToolbarWindow32
  kListView,       // SysListView32 in report mode
};

enum class Picture {
  kProgram,      // frmMain's icon and the program file's: 16, 32, 48
  kUpdateForm,   // frmUpdate's icon: 16, 32
  kBrowse,       // cmdExaminar: 16, 32
  kMailUser,     // frmMain Image1: 16, 32, 48
  kDialUp,       // frmMain Image2: 32
  kMailQorUser,  // frmMain Image3: 32
  kConnection,   // frmUpdate Image1: 16, 32
};

// Options of a control.
inline constexpr unsigned kAutoSize = 0x1;  // a label that takes the size of its text
inline constexpr unsigned kDarkBlue = 0x2;  // text in RGB (0, 0, 192)
// A label whose text the program changes: a window of its own, which
// assistive technology reads. Other labels, the frames and the pictures are
// drawn by the form itself.
inline constexpr unsigned kLiveText = 0x4;

inline constexpr int kNoTabIndex = -1;

struct ControlLayout {
  const char* name;
  ControlKind kind;
  const char* frame;  // nullptr: on the window itself
  const char* text;   // UTF-8; for a toolbar or a list, its accessible name
  int left;
  int top;
  int width;
  int height;
  int tabIndex;
  unsigned options;
  Picture picture;  // of a Picture or a PictureButton
};

struct ToolbarButtonLayout {
  const char* caption;  // with "&" before the access letter
  const char* toolTip;  // nullptr: none
  int image;            // in the toolbar's image list, from 1
};

struct ToolbarLayout {
  const char* name;
  int imageSize;    // 32 or 16 pixels
  int buttonWidth;  // twips
  int buttonHeight;
  bool captionBelow;  // false: to the right of the picture
  std::span<const ToolbarButtonLayout> buttons;
};

// The name assistive technology reads for a box: its frame's title and its
// label's word ("Usuario de Correo: Usuario"), as the Qt forms name them,
// where the label alone ("Usuario : ") would not tell one box from another.
struct AccessibleNameLayout {
  const char* control;
  const char* name;  // UTF-8
};

struct FormLayout {
  const char* name;
  const char* caption;
  int clientWidth;  // twips
  int clientHeight;
  Picture icon;
  std::span<const ControlLayout> controls;
  std::span<const ToolbarLayout> toolbars;
  std::span<const AccessibleNameLayout> accessibleNames;
};

const FormLayout& MainFormLayout();
const FormLayout& UpdateFormLayout();

const ControlLayout* FindControl(const FormLayout& form, const char* name);
const ToolbarLayout* FindToolbar(const FormLayout& form, const char* name);

}  // namespace velmora::win32
