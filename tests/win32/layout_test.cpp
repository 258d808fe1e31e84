// Both windows as built: every control with its window class, frame, text,
// place and size (twips / 15 at 96 DPI), tab stop, state at start and
// styles, held against the expectations below.
#include <gtest/gtest.h>

#include <windows.h>
// After windows.h, on whose definitions they build.
#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "input.h"
#include "scripted_dialogs.h"
#include "store/file_key.h"
#include "win32/form.h"
#include "win32/main_window.h"
#include "win32/text.h"
#include "win32/update_dialog.h"
#include "window/texts.h"

namespace velmora::win32::testing {
namespace {

struct Expected {
  const char* name;
  const char* windowClass;  // nullptr: drawn by the form, with no window of its own
  const char* frame;        // nullptr: the window itself
  const char* text;
  int left;  // twips
  int top;
  int width;
  int height;
  bool tabStop;
  bool enabled;
  bool fitsText;  // the label takes the size of its text
};

// frmMain, in twips.
const std::vector<Expected> kMainControls{
    {"Frame1", nullptr, nullptr, "Ruta de Trabajo", 45, 90, 7305, 735, false, true, false},
    {"lblPath", "Static", "Frame1", "Ruta de trabjo del QOR", 135, 315, 6450, 240, false, true,
     false},
    {"cmdExaminar", "Button", "Frame1", "Examinar", 6705, 225, 510, 420, true, true, false},
    {"Frame2", nullptr, nullptr, "Usuario de Correo", 45, 900, 3615, 1140, false, true, false},
    {"Image1", nullptr, "Frame2", "", 180, 360, 480, 480, false, true, false},
    {"Label1", nullptr, "Frame2", "Usuario : ", 810, 315, 735, 240, false, true, false},
    {"Label2", nullptr, "Frame2", "Clave    : ", 810, 720, 645, 195, false, true, false},
    {"txtUsuario", "Edit", "Frame2", "", 1575, 315, 1815, 285, true, true, false},
    {"txtClave", "Edit", "Frame2", "", 1575, 675, 1815, 285, true, true, false},
    {"Frame3", nullptr, nullptr, "Cuenta de Acceso Via RAS", 3735, 900, 3615, 1140, false, true,
     false},
    {"Image2", nullptr, "Frame3", "", 180, 360, 480, 480, false, true, false},
    {"Label4", nullptr, "Frame3", "Usuario : ", 810, 315, 720, 240, false, true, false},
    {"Label3", nullptr, "Frame3", "Clave    : ", 810, 720, 645, 195, false, true, false},
    {"txtUsuarioRAS", "Edit", "Frame3", "", 1530, 315, 1815, 285, true, true, false},
    {"txtClaveRAS", "Edit", "Frame3", "", 1530, 675, 1815, 285, true, true, false},
    {"Frame4", nullptr, nullptr, "Usuario MailQor", 45, 2115, 3615, 1095, false, true, false},
    {"Image3", nullptr, "Frame4", "", 180, 270, 480, 480, false, true, false},
    {"Label5", nullptr, "Frame4", "Usuario : ", 810, 315, 675, 195, false, true, true},
    {"txtUsuarioMailqor", "Edit", "Frame4", "", 1575, 270, 1815, 285, true, true, false},
    {"lblMsg", "Static", "Frame4", "", 135, 765, 3360, 195, false, true, false},
    {"Frame6", nullptr, nullptr, "", 3735, 2115, 3615, 1095, false, true, false},
    {"Toolbar", "ToolbarWindow32", "Frame6", "Grabar o cancelar los cambios", 405, 360, 2805, 570,
     true, true, false},
    {"Frame5", nullptr, nullptr, "Configuraciones de Transmisión", 45, 3285, 7305, 3345, false,
     true, false},
    {"ToolbarList", "ToolbarWindow32", "Frame5",
     "Editar y ordenar las configuraciones de transmisión", 180, 270, 2040, 540, true, true, false},
    {"ListView", "SysListView32", "Frame5", "Configuraciones de Transmisión", 135, 900, 7035, 2310,
     true, true, false},
};

const std::vector<Expected> kUpdateControls{
    {"Frame1", nullptr, nullptr, "Datos de la Configuración", 45, 90, 4515, 1725, false, true,
     false},
    {"Image1", nullptr, "Frame1", "", 135, 585, 480, 480, false, true, false},
    {"Label1", nullptr, "Frame1", "Servidor : ", 675, 360, 720, 195, false, true, true},
    {"Label2", nullptr, "Frame1", "Dirección : ", 675, 765, 810, 195, false, true, true},
    {"Label3", nullptr, "Frame1", "Puerto : ", 675, 1125, 600, 195, false, true, true},
    {"txtServer", "Edit", "Frame1", "", 1485, 315, 2895, 285, true, true, false},
    {"txtAddress", "Edit", "Frame1", "", 1485, 765, 2895, 285, true, true, false},
    {"txtPort", "Edit", "Frame1", "", 1485, 1170, 1545, 285, true, true, false},
    {"Frame6", nullptr, nullptr, "", 45, 1890, 4470, 915, false, true, false},
    {"Toolbar", "ToolbarWindow32", "Frame6", "Grabar o cancelar los cambios de la configuración",
     1575, 225, 2805, 570, true, true, false},
};

// The DPI of the Wine prefix the test runs in: 96 unless VELMORA_EXPECTED_DPI says.
int ExpectedDpi() {
  const char* value = std::getenv("VELMORA_EXPECTED_DPI");
  return value != nullptr ? std::atoi(value) : 96;
}

// What assistive technology reads of a control (through oleacc): its name,
// role and value.
struct Accessible {
  std::string name = "<no object>";
  long role = 0;
  std::string value = "<none>";
};

Accessible AccessibleOf(HWND control) {
  Accessible read;
  IAccessible* object = nullptr;
  // __uuidof, not IID_IAccessible: the 64-bit runtime defines that symbol in
  // two of the libraries linked here.
  if (AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                 reinterpret_cast<void**>(&object)) != S_OK ||
      object == nullptr) {
    return read;
  }
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  // The string is read after the call that fills it, and freed.
  const auto text = [](HRESULT result, BSTR& string) {
    std::string utf8 = result == S_OK && string != nullptr ? Utf8(string) : "<none>";
    if (string != nullptr) SysFreeString(string);
    return utf8;
  };
  BSTR name = nullptr;
  const HRESULT named = object->get_accName(self, &name);
  read.name = text(named, name);
  BSTR value = nullptr;
  const HRESULT valued = object->get_accValue(self, &value);
  read.value = text(valued, value);
  VARIANT role;
  VariantInit(&role);
  if (object->get_accRole(self, &role) == S_OK && role.vt == VT_I4) read.role = role.lVal;
  object->Release();
  return read;
}

std::string AccessibleName(HWND control) { return AccessibleOf(control).name; }

LONG_PTR Style(HWND window) { return GetWindowLongPtrW(window, GWL_STYLE); }
bool Has(HWND window, LONG_PTR bits) { return (Style(window) & bits) == bits; }

// A window's rectangle in the client coordinates of `parent`.
RECT RectIn(HWND window, HWND parent) {
  RECT rect{};
  GetWindowRect(window, &rect);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// The form's font, as its boxes carry it.
HFONT FormFont(const Form& form) {
  for (const ControlLayout& control : form.layout().controls) {
    if (HWND window = form.Control(control.name)) {
      return reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
    }
  }
  return nullptr;
}

// The extent of a text in `font` without the spaces that end it, which draw nothing.
SIZE TextExtent(HFONT font, const std::string& utf8) {
  std::wstring text = Wide(utf8);
  text.erase(text.find_last_not_of(L' ') + 1);
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return size;
}

// Each control against its row: a window of its class on the form, or a part
// the form draws; its text; its rectangle (its frame's corner, then its own
// place inside the frame); and for a window its tab stop, state at start and
// font.
void ExpectControls(const Form& form, const std::vector<Expected>& rows) {
  const int dpi = form.dpi();
  ASSERT_EQ(form.layout().controls.size(), rows.size()) << "a control more or less than expected";
  for (const Expected& row : rows) {
    SCOPED_TRACE(row.name);
    const ControlLayout* layout = FindControl(form.layout(), row.name);
    ASSERT_NE(layout, nullptr);
    POINT origin{0, 0};
    if (row.frame != nullptr) {
      ASSERT_NE(layout->frame, nullptr);
      EXPECT_STREQ(layout->frame, row.frame);
      const auto frame = std::find_if(rows.begin(), rows.end(), [&](const Expected& other) {
        return std::string(other.name) == row.frame;
      });
      ASSERT_NE(frame, rows.end());
      origin = {MulDiv(frame->left, dpi, 1440), MulDiv(frame->top, dpi, 1440)};
    } else {
      EXPECT_EQ(layout->frame, nullptr);
    }
    HWND control = form.Control(row.name);
    const DrawnPart* part = form.Part(row.name);
    std::string text;
    RECT rect{};
    if (row.windowClass == nullptr) {
      EXPECT_EQ(control, nullptr) << "drawn by the form, with no window of its own";
      ASSERT_NE(part, nullptr);
      text = Utf8(part->text);
      rect = part->place;
    } else {
      ASSERT_NE(control, nullptr);
      EXPECT_EQ(part, nullptr);
      EXPECT_EQ(ClassOf(control), row.windowClass);
      EXPECT_EQ(GetParent(control), form.hwnd());
      text = Text(control);
      rect = RectIn(control, form.hwnd());
    }
    EXPECT_EQ(form.Place(row.name).left, rect.left);
    EXPECT_EQ(text, row.text);
    EXPECT_EQ(rect.left, origin.x + MulDiv(row.left, dpi, 1440));
    EXPECT_EQ(rect.top, origin.y + MulDiv(row.top, dpi, 1440));
    if (row.fitsText) {
      // Its text's size, or up to the box beside it where GDI's extent runs
      // past the glyphs (EveryTextFitsAndNoFrameTitleIsCovered sees them whole).
      const SIZE extent = TextExtent(FormFont(form), text);
      bool endsAtABox = false;
      for (const ControlLayout& other : form.layout().controls) {
        HWND window = form.Control(other.name);
        endsAtABox = endsAtABox || (window != nullptr && ClassOf(window) == "Edit" &&
                                    RectIn(window, form.hwnd()).left == rect.right);
      }
      EXPECT_TRUE(rect.right - rect.left == extent.cx ||
                  (rect.right - rect.left < extent.cx && endsAtABox))
          << rect.right - rect.left << " px for a text of " << extent.cx;
      EXPECT_EQ(rect.bottom - rect.top, extent.cy);
    } else {
      EXPECT_EQ(rect.right - rect.left, MulDiv(row.width, dpi, 1440));
      EXPECT_EQ(rect.bottom - rect.top, MulDiv(row.height, dpi, 1440));
    }
    if (control == nullptr) {
      EXPECT_FALSE(row.tabStop) << "a part the form draws takes no focus";
      continue;
    }
    EXPECT_EQ(Has(control, WS_TABSTOP), row.tabStop);
    EXPECT_EQ(IsWindowEnabled(control) != 0, row.enabled);
    EXPECT_TRUE(Has(control, WS_VISIBLE));

    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font,
               &font);
    EXPECT_EQ(Utf8(font.lfFaceName), "MS Shell Dlg 2");
    EXPECT_EQ(font.lfHeight, -MulDiv(8, dpi, 72));
  }
}

// A fixed single-line border with a caption, the system menu and close box,
// and no way to resize, minimize or maximize.
void ExpectFixedWindow(HWND window, int clientWidth, int clientHeight, int dpi) {
  EXPECT_TRUE(Has(window, WS_CAPTION | WS_SYSMENU));
  EXPECT_FALSE(Has(window, WS_THICKFRAME));
  EXPECT_FALSE(Has(window, WS_MINIMIZEBOX));
  EXPECT_FALSE(Has(window, WS_MAXIMIZEBOX));
  EXPECT_FALSE(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);
  RECT client{};
  GetClientRect(window, &client);
  EXPECT_EQ(client.right, MulDiv(clientWidth, dpi, 1440));
  EXPECT_EQ(client.bottom, MulDiv(clientHeight, dpi, 1440));
  EXPECT_NE(SendMessageW(window, WM_GETICON, ICON_BIG, 0), 0);
  EXPECT_NE(SendMessageW(window, WM_GETICON, ICON_SMALL, 0), 0);
}

COLORREF TextColourOf(HWND label) {
  HDC dc = CreateCompatibleDC(nullptr);
  SendMessageW(GetParent(label), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
               reinterpret_cast<LPARAM>(label));
  const COLORREF colour = GetTextColor(dc);
  DeleteDC(dc);
  return colour;
}

struct ButtonInfo {
  std::string caption;
  int image;  // from 0
  bool plain;
};

std::vector<ButtonInfo> ToolbarButtons(HWND toolbar) {
  std::vector<ButtonInfo> buttons;
  const auto count = static_cast<int>(SendMessageW(toolbar, TB_BUTTONCOUNT, 0, 0));
  for (int index = 0; index < count; ++index) {
    TBBUTTON button{};
    SendMessageW(toolbar, TB_GETBUTTON, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(&button));
    wchar_t text[64] = {};
    SendMessageW(toolbar, TB_GETBUTTONTEXTW, static_cast<WPARAM>(button.idCommand),
                 reinterpret_cast<LPARAM>(text));
    buttons.push_back({Utf8(text), button.iBitmap,
                       (button.fsStyle & (BTNS_CHECK | BTNS_GROUP | BTNS_DROPDOWN)) == 0});
  }
  return buttons;
}

// The tooltip text a toolbar gives for a button, asked as its tooltip asks.
std::string ToolTipOf(HWND form, HWND toolbar, int number) {
  HWND tips = reinterpret_cast<HWND>(SendMessageW(toolbar, TB_GETTOOLTIPS, 0, 0));
  if (tips == nullptr) return "<none>";
  TBBUTTON button{};
  SendMessageW(toolbar, TB_GETBUTTON, static_cast<WPARAM>(number - 1),
               reinterpret_cast<LPARAM>(&button));
  NMTTDISPINFOW info{};
  info.hdr.hwndFrom = tips;
  info.hdr.idFrom = static_cast<UINT_PTR>(button.idCommand);
  info.hdr.code = TTN_GETDISPINFOW;
  SendMessageW(form, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
  return info.lpszText != nullptr ? Utf8(info.lpszText) : "";
}

SIZE ImageSize(HWND toolbar, int* count) {
  auto* images = reinterpret_cast<HIMAGELIST>(SendMessageW(toolbar, TB_GETIMAGELIST, 0, 0));
  int cx = 0;
  int cy = 0;
  ImageList_GetIconSize(images, &cx, &cy);
  *count = ImageList_GetImageCount(images);
  return {cx, cy};
}

// What a control draws: it paints itself (WM_PRINTCLIENT) into a bitmap
// filled with `background`, laid out `extra` pixels wider and taller than it
// is, so that a text running past its end shows beyond its client area
// rather than being clipped there.
struct Drawing {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, top row first
  std::uint32_t At(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)] &
           0xFFFFFFU;
  }
};

// A bitmap of `width` x `height` filled with `background`, and what `paint` draws in it.
Drawing Paint(int width, int height, COLORREF background, const std::function<void(HDC)>& paint) {
  Drawing drawing{width, height, {}};
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = drawing.width;
  info.bmiHeader.biHeight = -drawing.height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  RECT all{0, 0, drawing.width, drawing.height};
  HBRUSH fill = CreateSolidBrush(background);
  FillRect(dc, &all, fill);
  DeleteObject(fill);
  paint(dc);
  GdiFlush();
  const auto* first = static_cast<const std::uint32_t*>(bits);
  drawing.pixels.assign(first, first + static_cast<std::size_t>(drawing.width) *
                                           static_cast<std::size_t>(drawing.height));
  SelectObject(dc, previous);
  DeleteDC(dc);
  DeleteObject(bitmap);
  return drawing;
}

Drawing Draw(HWND control, int extra, COLORREF background) {
  RECT client{};
  GetClientRect(control, &client);
  RECT outer{};
  GetWindowRect(control, &outer);
  constexpr UINT kQuietly = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW;
  if (extra > 0) {
    SetWindowPos(control, nullptr, 0, 0, outer.right - outer.left + extra,
                 outer.bottom - outer.top + extra, kQuietly);
  }
  Drawing drawing = Paint(client.right + extra, client.bottom + extra, background, [&](HDC dc) {
    SendMessageW(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc),
                 PRF_CLIENT | PRF_ERASEBKGND);
  });
  if (extra > 0) {
    SetWindowPos(control, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 kQuietly);
  }
  return drawing;
}

// What the form draws of a part, laid out `extra` pixels wider and taller.
Drawing Draw(const Form& form, const DrawnPart& part, int extra, COLORREF background) {
  const int width = part.place.right - part.place.left + extra;
  const int height = part.place.bottom - part.place.top + extra;
  return Paint(width, height, background, [&](HDC dc) {
    form.DrawPart(dc, part, RECT{0, 0, width, height});
  });
}

// Whether any pixel of `drawing` is exactly `colour`.
bool Shows(const Drawing& drawing, COLORREF colour) {
  const auto wanted = static_cast<std::uint32_t>((GetRValue(colour) << 16) |
                                                 (GetGValue(colour) << 8) | GetBValue(colour));
  return std::any_of(drawing.pixels.begin(), drawing.pixels.end(),
                     [&](std::uint32_t pixel) { return (pixel & 0xFFFFFFU) == wanted; });
}

// The bounds of the pixels of `drawing` that are not `background` (or, with
// `other`, that differ from it); right and bottom inclusive, -1 for none.
RECT InkBounds(const Drawing& drawing, COLORREF background, const Drawing* other = nullptr) {
  const auto plain = static_cast<std::uint32_t>(
      (GetRValue(background) << 16) | (GetGValue(background) << 8) | GetBValue(background));
  RECT ink{-1, -1, -1, -1};
  for (int y = 0; y < drawing.height; ++y) {
    for (int x = 0; x < drawing.width; ++x) {
      const std::uint32_t against = other != nullptr ? other->At(x, y) : plain;
      if (drawing.At(x, y) == against) continue;
      if (ink.right < 0) {
        ink = {x, y, x, y};
        continue;
      }
      ink.left = std::min<LONG>(ink.left, x);
      ink.top = std::min<LONG>(ink.top, y);
      ink.right = std::max<LONG>(ink.right, x);
      ink.bottom = std::max<LONG>(ink.bottom, y);
    }
  }
  return ink;
}

bool Overlap(const RECT& a, const RECT& b) {
  RECT both{};
  return IntersectRect(&both, &a, &b) != 0;
}

TEXTMETRICW FontMetrics(HWND control) {
  HDC dc = GetDC(control);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return metrics;
}

std::string Describe(const RECT& rect) {
  return "(" + std::to_string(rect.left) + ", " + std::to_string(rect.top) + ") - (" +
         std::to_string(rect.right) + ", " + std::to_string(rect.bottom) + ")";
}

// A label's text drawn whole in its own area and clear of the controls beside it.
void ExpectLabelFits(const Form& form, const ControlLayout& label) {
  HWND window = form.Control(label.name);
  const DrawnPart* part = form.Part(label.name);
  ASSERT_TRUE(window != nullptr || part != nullptr);
  const std::string text = window != nullptr ? Text(window) : Utf8(part->text);
  if (text.empty()) return;
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const RECT place = form.Place(label.name);
  const Drawing drawing = window != nullptr ? Draw(window, 64, face) : Draw(form, *part, 64, face);
  const RECT ink = InkBounds(drawing, face);
  ASSERT_GE(ink.right, 0) << "nothing drawn of \"" << text << "\"";
  EXPECT_LT(ink.right, place.right - place.left)
      << "\"" << text << "\" draws " << ink.right + 1 << " px wide in " << place.right - place.left;
  EXPECT_LT(ink.bottom, place.bottom - place.top) << "\"" << text << "\" draws " << ink.bottom + 1
                                                  << " px high in " << place.bottom - place.top;
  for (const ControlLayout& other : form.layout().controls) {
    if (&other == &label || other.kind == ControlKind::kFrame) continue;
    const RECT beside = form.Place(other.name);
    EXPECT_FALSE(Overlap(place, beside))
        << "\"" << text << "\" lies over " << other.name << " at " << Describe(beside);
    // One clear column at least between the last ink and a control on its right.
    if (beside.top < place.bottom && beside.bottom > place.top && beside.left >= place.left) {
      EXPECT_LT(place.left + ink.right + 1, beside.left)
          << "\"" << text << "\" touches " << other.name << " at " << Describe(beside);
    }
  }
}

// A frame's title drawn whole, with nothing of the frame over it. The
// title's place is where the frame drawn with it differs from the frame
// drawn without it.
void ExpectTitleUncovered(const Form& form, const ControlLayout& layout) {
  const DrawnPart* frame = form.Part(layout.name);
  ASSERT_NE(frame, nullptr);
  const std::string title = Utf8(frame->text);
  if (title.empty()) return;
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const Drawing titled = Draw(form, *frame, 0, face);
  DrawnPart untitled = *frame;
  untitled.text.clear();
  const Drawing bare = Draw(form, untitled, 0, face);
  const RECT place = InkBounds(titled, face, &bare);
  ASSERT_GE(place.right, 0) << "the title \"" << title << "\" is not drawn";
  RECT area = place;
  ++area.right;  // exclusive, as window rectangles are
  ++area.bottom;
  EXPECT_LT(area.right, frame->place.right - frame->place.left - 1)
      << "the title \"" << title << "\" reaches the border";
  OffsetRect(&area, frame->place.left, frame->place.top);
  for (const ControlLayout& inside : form.layout().controls) {
    if (inside.frame == nullptr || std::string(inside.frame) != layout.name) continue;
    EXPECT_FALSE(Overlap(form.Place(inside.name), area))
        << inside.name << " covers the title \"" << title << "\" at " << Describe(area);
  }
}

// Room for a line of text inside a box's text area.
void ExpectLineFits(HWND box) {
  RECT lines{};
  SendMessageW(box, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&lines));
  EXPECT_LE(FontMetrics(box).tmHeight, lines.bottom - lines.top);
  RECT client{};
  GetClientRect(box, &client);
  EXPECT_LE(lines.bottom, client.bottom);
}

// Each button's picture and caption, with the toolbar's padding, inside the button.
void ExpectButtonsFit(HWND toolbar) {
  const bool beside = Has(toolbar, TBSTYLE_LIST);
  const auto padding = static_cast<DWORD>(SendMessageW(toolbar, TB_GETPADDING, 0, 0));
  int count = 0;
  const SIZE image = ImageSize(toolbar, &count);
  HDC dc = GetDC(toolbar);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(toolbar, WM_GETFONT, 0, 0)));
  const std::vector<ButtonInfo> buttons = ToolbarButtons(toolbar);
  for (std::size_t index = 0; index < buttons.size(); ++index) {
    SCOPED_TRACE(buttons[index].caption);
    const std::wstring caption = WithoutAccessMark(Wide(buttons[index].caption));
    SIZE text{};
    GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &text);
    RECT rect{};
    SendMessageW(toolbar, TB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&rect));
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    const int needWidth = beside ? image.cx + text.cx : std::max(image.cx, text.cx);
    const int needHeight = beside ? std::max(image.cy, text.cy) : image.cy + text.cy;
    EXPECT_LE(needWidth + LOWORD(padding), width);
    EXPECT_LE(needHeight + HIWORD(padding), height);
  }
  SelectObject(dc, old);
  ReleaseDC(toolbar, dc);
}

// Every text of a form as drawn in the dialog font.
void ExpectEveryTextFits(const Form& form) {
  for (const ControlLayout& layout : form.layout().controls) {
    SCOPED_TRACE(layout.name);
    HWND control = form.Control(layout.name);
    switch (layout.kind) {
      case ControlKind::kLabel:
        ExpectLabelFits(form, layout);
        break;
      case ControlKind::kTextBox:
      case ControlKind::kPasswordBox:
        ExpectLineFits(control);
        break;
      case ControlKind::kFrame:
        ExpectTitleUncovered(form, layout);
        break;
      case ControlKind::kToolbar:
        ExpectButtonsFit(control);
        break;
      case ControlKind::kPictureButton:
      case ControlKind::kPicture:
      case ControlKind::kListView:
        break;
    }
  }
}

// Image `index` of a toolbar's list drawn over magenta: whether its corner
// shows the magenta through (the picture's transparency kept) and whether
// anything of the picture is drawn.
struct DrawnImage {
  bool cornerClear;
  bool drawn;
};
DrawnImage DrawImage(HWND toolbar, int index) {
  auto* images = reinterpret_cast<HIMAGELIST>(SendMessageW(toolbar, TB_GETIMAGELIST, 0, 0));
  int cx = 0;
  int cy = 0;
  ImageList_GetIconSize(images, &cx, &cy);
  const COLORREF magenta = RGB(255, 0, 255);
  const Drawing drawing =
      Paint(cx, cy, magenta, [&](HDC dc) { ImageList_Draw(images, index, dc, 0, 0, ILD_NORMAL); });
  return {drawing.At(0, 0) == 0xFF00FFU, InkBounds(drawing, magenta).right >= 0};
}

// Each label on its box's line and ending before it, where the eye reads it
// as the box's; the box's accessible name carries the same word.
void ExpectLabelsBeforeTheirBoxes(
    const Form& form, const std::vector<std::pair<const char*, const char*>>& boxesAndLabels) {
  for (const auto& [box, label] : boxesAndLabels) {
    SCOPED_TRACE(box);
    const RECT boxPlace = form.Place(box);
    const RECT labelPlace = form.Place(label);
    EXPECT_LE(labelPlace.right, boxPlace.left);
    EXPECT_TRUE(labelPlace.top < boxPlace.bottom && labelPlace.bottom > boxPlace.top)
        << Describe(labelPlace) << " is not on the line of " << Describe(boxPlace);
  }
}

// A frame drawn by the form pixel for pixel as the system's own group box of
// its size, title and font draws itself.
void ExpectDrawnAsTheSystemDrawsAFrame(const Form& form, const char* name) {
  SCOPED_TRACE(name);
  const DrawnPart* frame = form.Part(name);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->layout->kind, ControlKind::kFrame);
  const int width = frame->place.right - frame->place.left;
  const int height = frame->place.bottom - frame->place.top;
  // On a parent of its own with nothing behind it to draw.
  HWND parent = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, width, height, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
  HWND box = CreateWindowExW(0, L"BUTTON", frame->text.c_str(), WS_CHILD | BS_GROUPBOX, 0, 0, width,
                             height, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
  SendMessageW(box, WM_SETFONT, reinterpret_cast<WPARAM>(FormFont(form)), FALSE);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const Drawing system = Draw(box, 0, face);
  DestroyWindow(parent);
  const Drawing drawn = Draw(form, *frame, 0, face);
  ASSERT_EQ(drawn.pixels.size(), system.pixels.size());
  EXPECT_TRUE(drawn.pixels == system.pixels) << "drawn otherwise than the system's group box";
  EXPECT_NE(InkBounds(drawn, face).right, -1) << "nothing drawn";
}

class LayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<MainWindow>(store::FileKey::FromText("AbCdEfGh"), dialogs, [] {});
    window->Show();
  }
  HWND Control(const char* name) const { return window->form().Control(name); }

  ScriptedDialogs dialogs;
  std::unique_ptr<MainWindow> window;
};

TEST_F(LayoutTest, TheMainWindowHoldsEveryControlAtItsPlace) {
  const Form& form = window->form();
  EXPECT_EQ(form.dpi(), ExpectedDpi()) << "the system's DPI, which the places below scale with";
  EXPECT_EQ(Text(form.hwnd()), window::texts::kMainCaption);
  ExpectFixedWindow(form.hwnd(), 7425, 6705, form.dpi());
  EXPECT_EQ(GetWindow(form.hwnd(), GW_OWNER), nullptr);
  ExpectControls(form, kMainControls);

  // Centred on the screen's work area.
  RECT area{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  RECT own{};
  GetWindowRect(form.hwnd(), &own);
  EXPECT_LE(std::abs((own.left + own.right) - (area.left + area.right)), 2);
  EXPECT_LE(std::abs((own.top + own.bottom) - (area.top + area.bottom)), 2);
}

TEST_F(LayoutTest, BoxesLabelsAndPicturesOfTheMainWindow) {
  for (const char* name :
       {"txtUsuario", "txtClave", "txtUsuarioRAS", "txtClaveRAS", "txtUsuarioMailqor"}) {
    SCOPED_TRACE(name);
    const bool password = std::string(name).find("Clave") != std::string::npos;
    EXPECT_EQ(Has(Control(name), ES_PASSWORD), password);
    EXPECT_EQ(SendMessageW(Control(name), EM_GETPASSWORDCHAR, 0, 0), password ? L'*' : 0);
    EXPECT_FALSE(Has(Control(name), ES_MULTILINE));
    EXPECT_TRUE(Has(Control(name), ES_AUTOHSCROLL)) << "no limit to what fits";
    EXPECT_EQ(SendMessageW(Control(name), EM_GETLIMITTEXT, 0, 0), 0x7FFFFFFE) << "no limit";
  }
  const Form& form = window->form();
  ExpectLabelsBeforeTheirBoxes(form, {{"txtUsuario", "Label1"},
                                      {"txtClave", "Label2"},
                                      {"txtUsuarioRAS", "Label4"},
                                      {"txtClaveRAS", "Label3"},
                                      {"txtUsuarioMailqor", "Label5"}});
  // The two labels whose text changes are windows, which assistive technology reads.
  EXPECT_EQ(TextColourOf(Control("lblMsg")), RGB(0, 0, 192));
  EXPECT_TRUE(Has(Control("lblPath"), SS_NOPREFIX)) << "an & in a path is no access mark";
  EXPECT_TRUE(Has(Control("lblPath"), SS_LEFTNOWORDWRAP)) << "one line, cut where it ends";
  // The others the form draws, in the text colour.
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  ASSERT_NE(form.Part("Label5"), nullptr);
  const Drawing label = Draw(form, *form.Part("Label5"), 0, face);
  EXPECT_TRUE(Shows(label, GetSysColor(COLOR_WINDOWTEXT)));
  EXPECT_FALSE(Shows(label, RGB(0, 0, 192)));

  for (const char* frame : {"Frame1", "Frame2", "Frame3", "Frame4", "Frame5", "Frame6"}) {
    ExpectDrawnAsTheSystemDrawsAFrame(form, frame);
  }
  for (const char* picture : {"Image1", "Image2", "Image3"}) {
    SCOPED_TRACE(picture);
    const DrawnPart* part = form.Part(picture);
    ASSERT_NE(part, nullptr);
    EXPECT_NE(part->icon, nullptr);
    EXPECT_NE(InkBounds(Draw(form, *part, 0, face), face).right, -1) << "nothing drawn";
  }
  EXPECT_TRUE(Has(Control("cmdExaminar"), BS_ICON)) << "a picture in place of a caption";
  EXPECT_NE(SendMessageW(Control("cmdExaminar"), BM_GETIMAGE, IMAGE_ICON, 0), 0);
}

TEST_F(LayoutTest, EveryControlThatTakesTheFocusHasAnAccessibleName) {
  // The names the Qt forms give: a box by its frame and its label's word,
  // the picture button, the list and the toolbars by what they are for.
  const std::vector<std::pair<const char*, const char*>> mainNames{
      {"txtUsuario", "Usuario de Correo: Usuario"},
      {"txtClave", "Usuario de Correo: Clave"},
      {"txtUsuarioRAS", "Cuenta de Acceso Via RAS: Usuario"},
      {"txtClaveRAS", "Cuenta de Acceso Via RAS: Clave"},
      {"txtUsuarioMailqor", "Usuario MailQor: Usuario"},
      {"cmdExaminar", "Examinar"},
      {"ListView", "Configuraciones de Transmisión"},
      {"Toolbar", "Grabar o cancelar los cambios"},
      {"ToolbarList", "Editar y ordenar las configuraciones de transmisión"},
  };
  for (const auto& [control, name] : mainNames) {
    EXPECT_EQ(AccessibleName(Control(control)), name) << control;
  }
  // The rest is the system's: a box is still a text box holding what is typed.
  SetWindowTextW(Control("txtUsuarioMailqor"), L"jperez");
  const Accessible box = AccessibleOf(Control("txtUsuarioMailqor"));
  EXPECT_EQ(box.role, ROLE_SYSTEM_TEXT);
  EXPECT_EQ(box.value, "jperez");
  UpdateDialog dialog(window->hwnd());
  const Form* form = Form::FromWindow(dialog.hwnd());
  ASSERT_NE(form, nullptr);
  const std::vector<std::pair<const char*, const char*>> dialogNames{
      {"txtServer", "Servidor"},
      {"txtAddress", "Dirección"},
      {"txtPort", "Puerto"},
      {"Toolbar", "Grabar o cancelar los cambios de la configuración"},
  };
  for (const auto& [control, name] : dialogNames) {
    EXPECT_EQ(AccessibleName(form->Control(control)), name) << control;
  }
}

TEST_F(LayoutTest, TheListIsAReportOfFiveColumnsWithOneWholeRowSelected) {
  HWND list = Control("ListView");
  EXPECT_EQ(Style(list) & LVS_TYPEMASK, LVS_REPORT);
  EXPECT_TRUE(Has(list, LVS_SINGLESEL));
  EXPECT_FALSE(Has(list, LVS_EDITLABELS));
  EXPECT_FALSE(Has(list, LVS_SORTASCENDING));
  EXPECT_FALSE(Has(list, LVS_SORTDESCENDING));
  EXPECT_TRUE(SendMessageW(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0) & LVS_EX_FULLROWSELECT);

  // Load added the five columns: the list's width (7035 twips, 469 pixels at
  // 96 DPI) divided by 10, 4, 3.5, 5 and 8.
  RECT outer{};
  GetWindowRect(list, &outer);
  const double width = outer.right - outer.left;
  const std::vector<std::pair<std::string, double>> columns{
      {"Tipo", 10}, {"Conexión", 4}, {"Servidor", 3.5}, {"Dirección IP", 5}, {"Puerto", 8}};
  HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  ASSERT_EQ(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0), 5);
  for (int index = 0; index < 5; ++index) {
    wchar_t caption[64] = {};
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = caption;
    column.cchTextMax = 64;
    SendMessageW(list, LVM_GETCOLUMNW, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(&column));
    EXPECT_EQ(Utf8(caption), columns[static_cast<std::size_t>(index)].first);
    EXPECT_EQ(column.cx, std::lround(width / columns[static_cast<std::size_t>(index)].second))
        << Utf8(caption);
  }
  EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 0);
}

TEST_F(LayoutTest, ToolbarsCarryCaptionsPicturesAndTipsAsDrawn) {
  HWND toolbar = Control("Toolbar");
  HWND toolbarList = Control("ToolbarList");
  for (HWND bar : {toolbar, toolbarList}) {
    EXPECT_TRUE(Has(bar, CCS_NOPARENTALIGN | CCS_NORESIZE)) << "at its place, not docked";
  }
  EXPECT_TRUE(Has(toolbar, TBSTYLE_LIST)) << "caption to the right of the picture";
  EXPECT_FALSE(Has(toolbarList, TBSTYLE_LIST)) << "caption below the picture";

  const auto buttons = ToolbarButtons(toolbar);
  ASSERT_EQ(buttons.size(), 2U);
  EXPECT_EQ(buttons[0].caption, "&Grabar");
  EXPECT_EQ(buttons[0].image, 0);
  EXPECT_EQ(buttons[1].caption, "&Cancelar");
  EXPECT_EQ(buttons[1].image, 2);
  const auto listButtons = ToolbarButtons(toolbarList);
  ASSERT_EQ(listButtons.size(), 3U);
  const char* captions[] = {"&Editar", "&Subir", "&Bajar"};
  const char* tips[] = {"Editar Configuración", "Subir Configuración", "Bajar Configuración"};
  for (int i = 0; i < 3; ++i) {
    const auto at = static_cast<std::size_t>(i);
    EXPECT_EQ(listButtons[at].caption, captions[i]);
    EXPECT_EQ(listButtons[at].image, i);
    EXPECT_TRUE(listButtons[at].plain);
    EXPECT_EQ(ToolTipOf(window->hwnd(), toolbarList, i + 1), tips[i]);
  }
  EXPECT_EQ(ToolTipOf(window->hwnd(), toolbar, 1), "<none>");

  // 1380 x 570 and 630 x 540 twips (92 x 38 and 42 x 36 pixels at 96 DPI),
  // pictures of 32 and 16 pixels at 96 DPI.
  const int dpi = window->form().dpi();
  EXPECT_EQ(SendMessageW(toolbar, TB_GETBUTTONSIZE, 0, 0),
            MAKELONG(MulDiv(1380, dpi, 1440), MulDiv(570, dpi, 1440)));
  EXPECT_EQ(SendMessageW(toolbarList, TB_GETBUTTONSIZE, 0, 0),
            MAKELONG(MulDiv(630, dpi, 1440), MulDiv(540, dpi, 1440)));
  int count = 0;
  const SIZE large = ImageSize(toolbar, &count);
  EXPECT_EQ(large.cx, MulDiv(32, dpi, 96));
  EXPECT_EQ(large.cy, MulDiv(32, dpi, 96));
  EXPECT_EQ(count, 3);
  const SIZE small = ImageSize(toolbarList, &count);
  EXPECT_EQ(small.cx, MulDiv(16, dpi, 96));
  EXPECT_EQ(small.cy, MulDiv(16, dpi, 96));
  EXPECT_EQ(count, 3);
  // Each picture drawn, with its own transparency, at every DPI.
  for (HWND bar : {toolbar, toolbarList}) {
    for (int index = 0; index < 3; ++index) {
      const DrawnImage image = DrawImage(bar, index);
      EXPECT_TRUE(image.drawn) << Text(bar) << " image " << index + 1;
      EXPECT_TRUE(image.cornerClear) << Text(bar) << " image " << index + 1;
    }
  }

  // As Load leaves them: only Cancelar is enabled.
  EXPECT_EQ(ButtonStates(toolbar), (std::vector<bool>{false, true}));
  EXPECT_EQ(ButtonStates(toolbarList), (std::vector<bool>{false, false, false}));
}

TEST_F(LayoutTest, TheDialogHoldsEveryControlAtItsPlace) {
  UpdateDialog dialog(window->hwnd());
  const Form* form = Form::FromWindow(dialog.hwnd());
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(Text(dialog.hwnd()), window::texts::kUpdateCaption);
  ExpectFixedWindow(dialog.hwnd(), 4620, 2910, form->dpi());
  EXPECT_EQ(GetWindow(dialog.hwnd(), GW_OWNER), window->hwnd());
  EXPECT_FALSE(Has(dialog.hwnd(), WS_VISIBLE)) << "shown only by ShowModal";
  ExpectControls(*form, kUpdateControls);

  ExpectLabelsBeforeTheirBoxes(
      *form, {{"txtServer", "Label1"}, {"txtAddress", "Label2"}, {"txtPort", "Label3"}});
  for (const char* frame : {"Frame1", "Frame6"}) ExpectDrawnAsTheSystemDrawsAFrame(*form, frame);
  const auto buttons = ToolbarButtons(form->Control("Toolbar"));
  ASSERT_EQ(buttons.size(), 2U);
  EXPECT_EQ(buttons[0].caption, "&Grabar");
  EXPECT_EQ(buttons[1].caption, "&Cancelar");
  EXPECT_EQ(buttons[1].image, 2) << "the same pictures as the main window's";
  EXPECT_EQ(ButtonStates(form->Control("Toolbar")), (std::vector<bool>{true, true}));

  // Tab runs through the boxes and the toolbar, in that order, and round.
  const std::vector<const char*> order{"txtServer", "txtAddress", "txtPort", "Toolbar",
                                       "txtServer"};
  for (std::size_t i = 0; i + 1 < order.size(); ++i) {
    EXPECT_EQ(form->NextTabStop(form->Control(order[i]), false), form->Control(order[i + 1]))
        << order[i];
  }
}

TEST_F(LayoutTest, EveryTextFitsAndNoFrameTitleIsCovered) {
  // lblMsg is empty until a load finds the two users different.
  SetWindowTextW(Control("lblMsg"), Wide(window::texts::kUsersDifferWarning).c_str());
  {
    SCOPED_TRACE("frmMain");
    ExpectEveryTextFits(window->form());
  }
  UpdateDialog dialog(window->hwnd());
  const Form* form = Form::FromWindow(dialog.hwnd());
  ASSERT_NE(form, nullptr);
  SCOPED_TRACE("frmUpdate");
  ExpectEveryTextFits(*form);
}

}  // namespace
}  // namespace velmora::win32::testing
