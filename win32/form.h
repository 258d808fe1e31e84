#pragma once

#include <windows.h>
// After windows.h, on whose definitions they build.
#include <commctrl.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "win32/layout.h"
#include "win32/native_control.h"

namespace velmora::win32 {

// A frame, a picture or a label whose text never changes: the form draws it
// itself. Under some systems each window costs several calls to the window
// server to make, to show and to paint, and these neither take input nor
// the focus; the boxes carry their frame's and label's words as their
// accessible names, and the labels whose text changes keep a window.
struct DrawnPart {
  const ControlLayout* layout;
  RECT place;  // in the form's client area
  std::wstring text;
  HICON icon;  // a picture's, drawn centred at its own size
  int iconSize;
  HWND drawer;  // a frame's: a group box of its own, never shown, that draws it
};

// One window of the program, built from its layout: a fixed-size window with
// a single-line border, a caption with the system menu and close box and no
// minimize or maximize box, and every control of the layout at its place in
// pixels (twips scaled by the system DPI) in the dialog font at 8 points.
//
// The form also keeps the keyboard rules of its layout, which the common
// dialog manager cannot: Tab and Shift+Tab follow the tab indexes across the
// frames, and Alt with a toolbar button's access letter presses the button.
class Form {
 public:
  // `owner` is the window this one belongs to (nullptr for the main window).
  Form(const FormLayout& layout, HWND owner);
  ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  // The form of a window built by a Form, nullptr for any other window.
  static Form* FromWindow(HWND window);

  HWND hwnd() const { return hwnd_; }
  // The window of a control of the layout; nullptr for a part the form draws
  // and for an unknown name.
  HWND Control(const char* name) const;
  // A part the form draws; nullptr for a window and for an unknown name.
  const DrawnPart* Part(const char* name) const;
  // Where a control or a part lies in the form's client area.
  RECT Place(const char* name) const;
  // Draws `part` as though it lay at `place`, which may differ from its own.
  void DrawPart(HDC dc, const DrawnPart& part, const RECT& place) const;
  const FormLayout& layout() const { return layout_; }

  int dpi() const { return dpi_; }
  int Pixels(int twips) const;

  // Routes the notifications of `control`'s window to `handler`.
  void Attach(HWND control, NativeControl& handler);
  // What the close box (and, in a dialog, Escape) does.
  void SetCloseHandler(std::function<void()> handler) { onClose_ = std::move(handler); }

  // Places the window centred over `over`, or over the screen's work area when
  // `over` is nullptr.
  void CenterOver(HWND over);
  // Sizes a label to its text in the form's font, without the spaces that
  // end it and short of the control beside it.
  void FitToText(HWND label) const;
  void FitToText(DrawnPart& label) const;

  // The control after (or, backwards, before) `from` in the tab order,
  // wrapping around; only visible, enabled controls count.
  HWND NextTabStop(HWND from, bool backwards) const;

  // Handles the keys of the form's own rules; true when the message was used.
  bool PreTranslate(const MSG& message);
  // Translates and dispatches one message of the thread, giving the form it
  // is for (if any) the first say.
  static void Deliver(MSG& message);

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

  void CreateControls();
  HWND CreateControl(const ControlLayout& control);
  DrawnPart MakePart(const ControlLayout& control);
  RECT LayoutPlace(const ControlLayout& control) const;
  SIZE FittedSize(const ControlLayout& label, const std::wstring& text, const RECT& place) const;
  void PaintParts(HDC dc, const RECT& area) const;
  void DrawFrame(HDC dc, const DrawnPart& frame, const RECT& place) const;
  void DressToolbar(HWND toolbar, const ToolbarLayout& layout);
  bool PressAccessLetter(wchar_t letter);
  LRESULT ToolTipText(NMTTDISPINFOW& info);
  bool Owns(HWND window) const;

  const FormLayout& layout_;
  HWND owner_;
  HWND hwnd_ = nullptr;
  int dpi_ = 96;
  HFONT font_ = nullptr;
  std::vector<HIMAGELIST> imageLists_;
  std::vector<HICON> icons_;
  std::map<std::string, HWND> controls_;
  std::vector<DrawnPart> parts_;  // in the layout's order: a frame before what it holds
  // What each frame's group box was last given to draw, so that a paint
  // tells it nothing it already knows.
  struct Drawer {
    SIZE size;
    std::wstring text;
  };
  mutable std::map<HWND, Drawer> drawers_;
  // Where frames are drawn before they go in at their place, kept from one
  // paint to the next.
  mutable HDC picture_ = nullptr;
  mutable HBITMAP pictureBitmap_ = nullptr;
  mutable SIZE pictureSize_{0, 0};
  // While a frame draws: what it asks of the form behind it is the face colour.
  mutable bool drawingFrame_ = false;
  std::map<HWND, NativeControl*> handlers_;
  std::map<HWND, const ControlLayout*> layoutOf_;
  std::vector<std::pair<HWND, const ToolbarLayout*>> toolbars_;
  // Tooltip texts by toolbar and button command, alive as long as the form.
  std::map<std::pair<HWND, int>, std::wstring> toolTips_;
  HWND savedFocus_ = nullptr;
  std::function<void()> onClose_;
};

// Command identifiers of toolbar buttons: kFirstButtonId + the button's number.
inline constexpr int kFirstButtonId = 1000;

}  // namespace velmora::win32
