#include "win32/form.h"

#include <algorithm>
#include <cstring>
#include <cwctype>
#include <utility>

#include "win32/accessible_name.h"
#include "win32/pictures.h"
#include "win32/tab_order.h"
#include "win32/text.h"

namespace velmora::win32 {
namespace {

constexpr wchar_t kWindowClass[] = L"VelmoraForm";
constexpr int kFirstControlId = 100;  // clear of IDOK and IDCANCEL
constexpr COLORREF kDarkBlueText = RGB(0, 0, 192);

// Every live form of the thread, so the message loop can give each its keys.
std::vector<Form*>& LiveForms() {
  static std::vector<Form*> forms;
  return forms;
}

HINSTANCE Instance() { return GetModuleHandleW(nullptr); }

template <typename Handle>
Handle HandleFrom(WPARAM value) {
  return reinterpret_cast<Handle>(value);
}
template <typename Handle>
Handle HandleFrom(LPARAM value) {
  return reinterpret_cast<Handle>(value);
}

void RegisterWindowClass(WNDPROC procedure) {
  static bool registered = false;
  if (registered) return;
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = Instance();
  windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  windowClass.lpszClassName = kWindowClass;
  RegisterClassExW(&windowClass);
  registered = true;
}

int SystemDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

LRESULT FromHandle(HANDLE handle) { return reinterpret_cast<LRESULT>(handle); }

// Whether the form draws this control itself (a DrawnPart) rather than give
// it a window.
bool DrawnByTheForm(const ControlLayout& control) {
  switch (control.kind) {
    case ControlKind::kFrame:
    case ControlKind::kPicture:
      return true;
    case ControlKind::kLabel:
      return (control.options & kLiveText) == 0;
    case ControlKind::kTextBox:
    case ControlKind::kPasswordBox:
    case ControlKind::kPictureButton:
    case ControlKind::kToolbar:
    case ControlKind::kListView:
      return false;
  }
  return false;
}

}  // namespace

Form::Form(const FormLayout& layout, HWND owner) : layout_(layout), owner_(owner) {
  RegisterWindowClass(&Form::WindowProc);
  dpi_ = SystemDpi();
  font_ = CreateFontW(-MulDiv(8, dpi_, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                      DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                      DEFAULT_PITCH | FF_DONTCARE, L"MS Shell Dlg 2");

  // Fixed single border: a caption (with its border), the system menu and
  // close box, nothing to resize, minimize or maximize with.
  const DWORD style =
      (owner != nullptr ? WS_POPUP : WS_OVERLAPPED) | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  const DWORD exStyle = WS_EX_CONTROLPARENT;
  RECT frame{0, 0, Pixels(layout.clientWidth), Pixels(layout.clientHeight)};
  AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  CreateWindowExW(exStyle, kWindowClass, Wide(layout.caption).c_str(), style, CW_USEDEFAULT,
                  CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top, owner, nullptr,
                  Instance(), this);
  // hwnd_ is set by WM_NCCREATE.

  const int big = GetSystemMetrics(SM_CXICON);
  const int small = GetSystemMetrics(SM_CXSMICON);
  for (const auto& [kind, size] : {std::pair{ICON_BIG, big}, std::pair{ICON_SMALL, small}}) {
    HICON icon = LoadPicture(layout.icon, size);
    if (icon == nullptr) continue;
    icons_.push_back(icon);
    SendMessageW(hwnd_, WM_SETICON, static_cast<WPARAM>(kind), FromHandle(icon));
  }
  CreateControls();
  LiveForms().push_back(this);
}

Form::~Form() {
  auto& forms = LiveForms();
  forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
  if (hwnd_ != nullptr) {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
  for (HIMAGELIST list : imageLists_) ImageList_Destroy(list);
  for (HICON icon : icons_) DestroyIcon(icon);
  if (picture_ != nullptr) DeleteDC(picture_);
  if (pictureBitmap_ != nullptr) DeleteObject(pictureBitmap_);
  if (font_ != nullptr) DeleteObject(font_);
}

Form* Form::FromWindow(HWND window) {
  for (Form* form : LiveForms()) {
    if (form->hwnd_ == window) return form;
  }
  return nullptr;
}

int Form::Pixels(int twips) const { return MulDiv(twips, dpi_, 1440); }

HWND Form::Control(const char* name) const {
  const auto found = controls_.find(name);
  return found == controls_.end() ? nullptr : found->second;
}

const DrawnPart* Form::Part(const char* name) const {
  for (const DrawnPart& part : parts_) {
    if (std::strcmp(part.layout->name, name) == 0) return &part;
  }
  return nullptr;
}

RECT Form::Place(const char* name) const {
  if (const DrawnPart* part = Part(name)) return part->place;
  RECT place{};
  if (HWND window = Control(name)) {
    GetWindowRect(window, &place);
    MapWindowPoints(nullptr, hwnd_, reinterpret_cast<POINT*>(&place), 2);
  }
  return place;
}

void Form::Attach(HWND control, NativeControl& handler) { handlers_[control] = &handler; }

// Each pixel edge rounded as the frame's and then the control's own, as when
// the control was a child of its frame's window.
RECT Form::LayoutPlace(const ControlLayout& control) const {
  POINT origin{0, 0};
  if (control.frame != nullptr) {
    if (const ControlLayout* frame = FindControl(layout_, control.frame)) {
      origin = {Pixels(frame->left), Pixels(frame->top)};
    }
  }
  const int left = origin.x + Pixels(control.left);
  const int top = origin.y + Pixels(control.top);
  return {left, top, left + Pixels(control.width), top + Pixels(control.height)};
}

void Form::CreateControls() {
  for (const ControlLayout& control : layout_.controls) {
    if (DrawnByTheForm(control)) {
      parts_.push_back(MakePart(control));
      continue;
    }
    HWND window = CreateControl(control);
    controls_[control.name] = window;
    layoutOf_[window] = &control;
  }
  for (const AccessibleNameLayout& named : layout_.accessibleNames) {
    SetAccessibleName(Control(named.control), Wide(named.name));
  }
  // Once the boxes beside them are there.
  for (DrawnPart& part : parts_) {
    if ((part.layout->options & kAutoSize) != 0) FitToText(part);
  }
  for (const auto& [window, control] : layoutOf_) {
    if (control->kind == ControlKind::kLabel && (control->options & kAutoSize) != 0) {
      FitToText(window);
    }
  }
}

DrawnPart Form::MakePart(const ControlLayout& control) {
  DrawnPart part{&control, LayoutPlace(control), Wide(control.text), nullptr, 0, nullptr};
  if (control.kind == ControlKind::kFrame) {
    const SIZE size{part.place.right - part.place.left, part.place.bottom - part.place.top};
    part.drawer = CreateWindowExW(0, L"BUTTON", part.text.c_str(), WS_CHILD | BS_GROUPBOX, 0, 0,
                                  size.cx, size.cy, hwnd_, nullptr, Instance(), nullptr);
    SendMessageW(part.drawer, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    drawers_[part.drawer] = {size, part.text};
  }
  if (control.kind == ControlKind::kPicture) {
    part.iconSize = MulDiv(32, dpi_, 96);
    part.icon = LoadPicture(control.picture, part.iconSize);
    if (part.icon != nullptr) icons_.push_back(part.icon);
  }
  return part;
}

HWND Form::CreateControl(const ControlLayout& control) {
  const RECT place = LayoutPlace(control);
  const wchar_t* windowClass = L"STATIC";
  DWORD style = WS_CHILD | WS_VISIBLE;
  DWORD exStyle = 0;
  switch (control.kind) {
    case ControlKind::kFrame:
    case ControlKind::kPicture:
      break;  // drawn by the form, never a window
    case ControlKind::kLabel:
      // One line, clipped where it ends; "&" is text, not an access mark.
      style |= SS_LEFTNOWORDWRAP | SS_NOPREFIX;
      break;
    case ControlKind::kTextBox:
    case ControlKind::kPasswordBox:
      windowClass = L"EDIT";
      style |= WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;
      if (control.kind == ControlKind::kPasswordBox) style |= ES_PASSWORD;
      exStyle |= WS_EX_CLIENTEDGE;
      break;
    case ControlKind::kPictureButton:
      windowClass = L"BUTTON";
      style |= WS_TABSTOP | BS_PUSHBUTTON | BS_ICON;
      break;
    case ControlKind::kToolbar: {
      windowClass = TOOLBARCLASSNAMEW;
      const ToolbarLayout* toolbar = FindToolbar(layout_, control.name);
      const bool tips =
          toolbar != nullptr && std::any_of(toolbar->buttons.begin(), toolbar->buttons.end(),
                                            [](const ToolbarButtonLayout& b) { return b.toolTip; });
      // At its own place inside the frame, neither docked nor resized.
      style |= WS_TABSTOP | CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER | TBSTYLE_FLAT;
      if (toolbar != nullptr && !toolbar->captionBelow) style |= TBSTYLE_LIST;
      if (tips) style |= TBSTYLE_TOOLTIPS;
      break;
    }
    case ControlKind::kListView:
      windowClass = WC_LISTVIEWW;
      style |= WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS;
      exStyle |= WS_EX_CLIENTEDGE;
      break;
  }
  const int id = kFirstControlId + static_cast<int>(controls_.size());
  // The text goes in with the window: one call the fewer for each control.
  HWND window =
      CreateWindowExW(exStyle, windowClass, Wide(control.text).c_str(), style, place.left,
                      place.top, place.right - place.left, place.bottom - place.top, hwnd_,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), Instance(), nullptr);
  SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);

  switch (control.kind) {
    case ControlKind::kFrame:
    case ControlKind::kPicture:
    case ControlKind::kLabel:
      break;  // a label is sized to its text, if it asks, once its neighbours are there
    case ControlKind::kPasswordBox:
      SendMessageW(window, EM_SETPASSWORDCHAR, L'*', 0);
      SendMessageW(window, EM_SETLIMITTEXT, 0, 0);  // no limit
      break;
    case ControlKind::kPictureButton:
      if (HICON icon = LoadPicture(control.picture, MulDiv(16, dpi_, 96))) {
        icons_.push_back(icon);
        SendMessageW(window, BM_SETIMAGE, IMAGE_ICON, FromHandle(icon));
      }
      break;
    case ControlKind::kToolbar:
      if (const ToolbarLayout* toolbar = FindToolbar(layout_, control.name)) {
        DressToolbar(window, *toolbar);
        toolbars_.emplace_back(window, toolbar);
      }
      break;
    case ControlKind::kListView:
      SendMessageW(window, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT,
                   LVS_EX_FULLROWSELECT);
      break;
    case ControlKind::kTextBox:
      SendMessageW(window, EM_SETLIMITTEXT, 0, 0);  // no limit
      break;
  }
  return window;
}

void Form::DressToolbar(HWND toolbar, const ToolbarLayout& layout) {
  SendMessageW(toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  const int imagePixels = MulDiv(layout.imageSize, dpi_, 96);
  // The three pictures in one go, their transparency in the alpha channel.
  HIMAGELIST images = ImageList_Create(imagePixels, imagePixels, ILC_COLOR32, kImagesPerStrip, 0);
  if (HBITMAP strip = LoadImageStrip(layout.imageSize, imagePixels)) {
    ImageList_Add(images, strip, nullptr);
    DeleteObject(strip);
  }
  imageLists_.push_back(images);
  SendMessageW(toolbar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));

  const int width = Pixels(layout.buttonWidth);
  const int height = Pixels(layout.buttonHeight);
  SendMessageW(toolbar, TB_SETBUTTONSIZE, 0, MAKELPARAM(width, height));
  SendMessageW(toolbar, TB_SETMAXTEXTROWS, 1, 0);

  // The captions go in as one double-NUL-ended list the toolbar copies.
  std::wstring strings;
  for (const ToolbarButtonLayout& button : layout.buttons) {
    strings += Wide(button.caption);
    strings.push_back(L'\0');
  }
  strings.push_back(L'\0');
  const auto first = static_cast<INT_PTR>(
      SendMessageW(toolbar, TB_ADDSTRINGW, 0, reinterpret_cast<LPARAM>(strings.c_str())));

  std::vector<TBBUTTON> buttons;
  int number = 0;
  for (const ToolbarButtonLayout& button : layout.buttons) {
    TBBUTTON entry{};
    entry.iBitmap = button.image - 1;
    entry.idCommand = kFirstButtonId + number + 1;
    entry.fsState = TBSTATE_ENABLED;
    entry.fsStyle = BTNS_BUTTON;
    entry.iString = first + number;
    buttons.push_back(entry);
    if (button.toolTip != nullptr) toolTips_[{toolbar, entry.idCommand}] = Wide(button.toolTip);
    ++number;
  }
  SendMessageW(toolbar, TB_ADDBUTTONSW, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
  // Adding captions fits the buttons to them; the layout's size stands.
  SendMessageW(toolbar, TB_SETBUTTONWIDTH, 0, MAKELPARAM(width, width));
  SendMessageW(toolbar, TB_SETBUTTONSIZE, 0, MAKELPARAM(width, height));
}

void Form::FitToText(HWND label) const {
  const auto control = layoutOf_.find(label);
  if (control == layoutOf_.end()) return;
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(label)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(label, text.data(), static_cast<int>(text.size()))));
  const SIZE size = FittedSize(*control->second, text, Place(control->second->name));
  SetWindowPos(label, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::FitToText(DrawnPart& label) const {
  const SIZE size = FittedSize(*label.layout, label.text, label.place);
  label.place.right = label.place.left + size.cx;
  label.place.bottom = label.place.top + size.cy;
}

SIZE Form::FittedSize(const ControlLayout& label, const std::wstring& caption,
                      const RECT& place) const {
  // The spaces that end a caption ("Dirección : ") draw nothing; counted in,
  // they would carry the label over the box beside it.
  std::wstring text = caption;
  const std::size_t drawn = text.find_last_not_of(L' ');
  text.resize(drawn == std::wstring::npos ? 0 : drawn + 1);
  HDC dc = GetDC(hwnd_);
  HGDIOBJ previous = SelectObject(dc, font_);
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  if (text.empty()) {
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    size.cy = metrics.tmHeight;
  }
  SelectObject(dc, previous);
  ReleaseDC(hwnd_, dc);
  // GDI's extent runs a few pixels past the glyphs it draws (Tahoma under
  // Wine: 55 for 48 drawn); the label stops short of the control beside it
  // in its frame, where its text has ended already, rather than lie over
  // that control's edge.
  for (const ControlLayout& other : layout_.controls) {
    const bool sameFrame = (other.frame == nullptr && label.frame == nullptr) ||
                           (other.frame != nullptr && label.frame != nullptr &&
                            std::strcmp(other.frame, label.frame) == 0);
    if (&other == &label || !sameFrame || other.kind == ControlKind::kFrame) continue;
    const RECT beside = Place(other.name);
    const bool level = beside.top < place.top + size.cy && beside.bottom > place.top;
    if (level && beside.left > place.left) {
      size.cx = std::min<LONG>(size.cx, beside.left - place.left);
    }
  }
  return size;
}

void Form::PaintParts(HDC dc, const RECT& area) const {
  for (const DrawnPart& part : parts_) {
    RECT shared{};
    if (IntersectRect(&shared, &part.place, &area)) DrawPart(dc, part, part.place);
  }
}

// As the system's static controls draw them: the face colour over the whole
// place, then a label's one line from its left, tabs expanded, "&" as text
// and cut where the place ends; or a picture centred at its own size.
void Form::DrawPart(HDC dc, const DrawnPart& part, const RECT& place) const {
  if (part.layout->kind == ControlKind::kFrame) {
    DrawFrame(dc, part, place);
    return;
  }
  const int saved = SaveDC(dc);
  FillRect(dc, &place, GetSysColorBrush(COLOR_BTNFACE));
  if (part.layout->kind == ControlKind::kPicture) {
    if (part.icon != nullptr) {
      const int left = place.left + (place.right - place.left) / 2 - part.iconSize / 2;
      const int top = place.top + (place.bottom - place.top) / 2 - part.iconSize / 2;
      DrawIconEx(dc, left, top, part.icon, part.iconSize, part.iconSize, 0, nullptr, DI_NORMAL);
    }
  } else {
    SelectObject(dc, font_);
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    SetTextColor(dc, (part.layout->options & kDarkBlue) != 0 ? kDarkBlueText
                                                             : GetSysColor(COLOR_WINDOWTEXT));
    RECT text = place;
    DrawTextW(dc, part.text.c_str(), static_cast<int>(part.text.size()), &text,
              DT_LEFT | DT_EXPANDTABS | DT_NOPREFIX);
  }
  RestoreDC(dc, saved);
}

// A frame is drawn by a group box of the system's own, in the system's style
// (themed or not), into a picture that then goes in at the frame's place:
// inside, it leaves the face colour, which the labels and pictures of the
// frame are drawn over. (Drawn straight into the form's paint, offset, a
// group box may clip itself to the form's corner instead of its own.)
void Form::DrawFrame(HDC dc, const DrawnPart& frame, const RECT& place) const {
  const auto drawer = drawers_.find(frame.drawer);
  if (drawer == drawers_.end()) return;
  const SIZE size{place.right - place.left, place.bottom - place.top};
  if (size.cx <= 0 || size.cy <= 0) return;
  if (size.cx != drawer->second.size.cx || size.cy != drawer->second.size.cy) {
    SetWindowPos(frame.drawer, nullptr, 0, 0, size.cx, size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    drawer->second.size = size;
  }
  if (frame.text != drawer->second.text) {
    SetWindowTextW(frame.drawer, frame.text.c_str());
    drawer->second.text = frame.text;
  }
  if (size.cx > pictureSize_.cx || size.cy > pictureSize_.cy) {
    if (picture_ == nullptr) picture_ = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = std::max(size.cx, pictureSize_.cx);
    info.bmiHeader.biHeight = -std::max(size.cy, pictureSize_.cy);
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr) return;
    SelectObject(picture_, bitmap);
    if (pictureBitmap_ != nullptr) DeleteObject(pictureBitmap_);
    pictureBitmap_ = bitmap;
    pictureSize_ = {info.bmiHeader.biWidth, -info.bmiHeader.biHeight};
  }
  RECT area{0, 0, size.cx, size.cy};
  FillRect(picture_, &area, GetSysColorBrush(COLOR_BTNFACE));
  drawingFrame_ = true;
  SendMessageW(frame.drawer, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(picture_), PRF_CLIENT);
  drawingFrame_ = false;
  BitBlt(dc, place.left, place.top, size.cx, size.cy, picture_, 0, 0, SRCCOPY);
}

void Form::CenterOver(HWND over) {
  RECT area{};
  if (over != nullptr) {
    GetWindowRect(over, &area);
  } else {
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  }
  RECT own{};
  GetWindowRect(hwnd_, &own);
  const int width = own.right - own.left;
  const int height = own.bottom - own.top;
  const int left = area.left + (area.right - area.left - width) / 2;
  const int top = area.top + (area.bottom - area.top - height) / 2;
  SetWindowPos(hwnd_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HWND Form::NextTabStop(HWND from, bool backwards) const {
  const std::vector<HWND> order =
      TabOrder(layout_, [this](const char* name) { return Control(name); });
  return win32::NextTabStop(order, hwnd_, from, backwards);
}

bool Form::Owns(HWND window) const {
  return window != nullptr && (window == hwnd_ || IsChild(hwnd_, window));
}

bool Form::PreTranslate(const MSG& message) {
  if (!Owns(message.hwnd)) return false;
  if (message.message == WM_KEYDOWN && message.wParam == VK_TAB) {
    if (GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0) return false;
    HWND next = NextTabStop(GetFocus(), GetKeyState(VK_SHIFT) < 0);
    if (next != nullptr) SetFocus(next);
    return true;
  }
  if (message.message == WM_SYSCHAR) {
    return PressAccessLetter(
        static_cast<wchar_t>(std::towlower(static_cast<wint_t>(message.wParam))));
  }
  return false;
}

bool Form::PressAccessLetter(wchar_t letter) {
  for (const auto& [toolbar, layout] : toolbars_) {
    int number = 0;
    for (const ToolbarButtonLayout& button : layout->buttons) {
      ++number;
      if (AccessLetter(Wide(button.caption)) != letter) continue;
      const int id = kFirstButtonId + number;
      if (IsWindowVisible(toolbar) && IsWindowEnabled(toolbar) &&
          SendMessageW(toolbar, TB_ISBUTTONENABLED, static_cast<WPARAM>(id), 0) != 0) {
        // As the toolbar itself reports a press.
        SendMessageW(GetParent(toolbar), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(toolbar));
      }
      return true;
    }
  }
  return false;
}

void Form::Deliver(MSG& message) {
  for (Form* form : LiveForms()) {
    if (!form->Owns(message.hwnd)) continue;
    if (form->PreTranslate(message)) return;
    if (IsDialogMessageW(form->hwnd_, &message)) return;
    break;
  }
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

LRESULT Form::ToolTipText(NMTTDISPINFOW& info) {
  for (const auto& [toolbar, layout] : toolbars_) {
    if (HandleFrom<HWND>(SendMessageW(toolbar, TB_GETTOOLTIPS, 0, 0)) != info.hdr.hwndFrom) {
      continue;
    }
    const auto tip = toolTips_.find({toolbar, static_cast<int>(info.hdr.idFrom)});
    if (tip != toolTips_.end()) info.lpszText = tip->second.data();
  }
  return 0;
}

LRESULT CALLBACK Form::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* form = reinterpret_cast<Form*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (message == WM_NCCREATE) {
    form = static_cast<Form*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    form->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
  }
  if (form == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
  return form->Handle(message, wParam, lParam);
}

LRESULT Form::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: {
      HWND from = HandleFrom<HWND>(lParam);
      if (from != nullptr) {
        const auto handler = handlers_.find(from);
        if (handler != handlers_.end()) {
          handler->second->OnCommand(HIWORD(wParam), LOWORD(wParam));
        }
      } else if (LOWORD(wParam) == IDCANCEL && owner_ != nullptr && onClose_) {
        onClose_();  // Escape in a dialog
      }
      return 0;
    }
    case WM_NOTIFY: {
      auto& header = *HandleFrom<NMHDR*>(lParam);
      if (header.code == TTN_GETDISPINFOW) {
        return ToolTipText(*HandleFrom<NMTTDISPINFOW*>(lParam));
      }
      const auto handler = handlers_.find(header.hwndFrom);
      LRESULT result = 0;
      if (handler != handlers_.end() && handler->second->OnNotify(header, result)) return result;
      break;
    }
    case WM_CTLCOLORSTATIC: {
      HDC dc = HandleFrom<HDC>(wParam);
      const auto control = layoutOf_.find(HandleFrom<HWND>(lParam));
      SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
      SetTextColor(dc, control != layoutOf_.end() && (control->second->options & kDarkBlue) != 0
                           ? kDarkBlueText
                           : GetSysColor(COLOR_WINDOWTEXT));
      return FromHandle(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      HDC dc = BeginPaint(hwnd_, &paint);
      PaintParts(dc, paint.rcPaint);
      EndPaint(hwnd_, &paint);
      return 0;
    }
    case WM_PRINTCLIENT: {
      HDC dc = HandleFrom<HDC>(wParam);
      RECT client{};
      GetClientRect(hwnd_, &client);
      // The frame being drawn asks for what lies behind it: the face colour.
      if ((lParam & PRF_ERASEBKGND) != 0 || drawingFrame_) {
        FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
      }
      if (!drawingFrame_) PaintParts(dc, client);
      return 0;
    }
    case WM_ACTIVATE:
      // Gives the focus back to where it was when the window was left.
      if (LOWORD(wParam) == WA_INACTIVE) {
        if (Owns(GetFocus())) savedFocus_ = GetFocus();
      } else if (savedFocus_ != nullptr && IsWindow(savedFocus_) && IsWindowEnabled(savedFocus_)) {
        SetFocus(savedFocus_);
        return 0;
      }
      break;
    case WM_CLOSE:
      if (onClose_) onClose_();
      return 0;
    default:
      break;
  }
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

}  // namespace velmora::win32
