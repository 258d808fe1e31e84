/*
 * Drives real controls with window messages and reads their state back. Mouse messages and
 * characters are sent straight to the window, while keys are posted and then pumped. Row and
 * button numbers count from 1 here but from 0 in the controls, hence the conversions.
 * WhenModalShown keeps one action in a slot until a timer callback takes it out and runs it.
 * Focus, key state and that timer belong to the calling thread, so call these from the thread that
 * owns the windows.
 */
#include "input.h"

#include <commctrl.h>

#include "win32/message_loop.h"
#include "win32/text.h"

namespace velmora::win32::testing {
namespace {

// Packs x into the low 16 bits and y into the high ones: (40, 12) gives 0x000C0028.
LPARAM PointParam(POINT point) { return MAKELPARAM(point.x, point.y); }

POINT Middle(const RECT& rect) {
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

RECT RowRect(HWND list, int position) {
  RECT rect{};
  // LVM_GETITEMRECT reads in `left` which part of the item is wanted, then overwrites it with the
  // answer.
  rect.left = LVIR_LABEL;
  SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(position - 1),
               reinterpret_cast<LPARAM>(&rect));
  return rect;
}

}  // namespace

std::string Text(HWND window) {
  const int length = GetWindowTextLengthW(window);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  // The length asked for beforehand may exceed the real one, so the string is cut to the count
  // copied.
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), length + 1)));
  return Utf8(text);
}

std::string ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return Utf8(name);
}

void ClickAt(HWND window, POINT point) {
  SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, PointParam(point));
  SendMessageW(window, WM_LBUTTONUP, 0, PointParam(point));
  PumpPendingMessages();
}

void Click(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  ClickAt(window, Middle(client));
}

void ClickToolbarButton(HWND toolbar, int number) {
  RECT rect{};
  SendMessageW(toolbar, TB_GETITEMRECT, static_cast<WPARAM>(number - 1),
               reinterpret_cast<LPARAM>(&rect));
  ClickAt(toolbar, Middle(rect));
}

void ClickRow(HWND list, int position) { ClickAt(list, Middle(RowRect(list, position))); }

void DoubleClickRow(HWND list, int position) {
  const LPARAM at = PointParam(Middle(RowRect(list, position)));
  SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(list, WM_LBUTTONUP, 0, at);
  // Windows delivers the second press of a double click as WM_LBUTTONDBLCLK in place of another
  // WM_LBUTTONDOWN.
  SendMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
  SendMessageW(list, WM_LBUTTONUP, 0, at);
  PumpPendingMessages();
}

void Type(HWND window, const std::string& utf8) {
  // A character outside the basic plane goes as two messages, one for each surrogate.
  for (const wchar_t unit : Wide(utf8)) {
    SendMessageW(window, WM_CHAR, static_cast<WPARAM>(unit), 1);
  }
}

void PressKey(WPARAM key, bool shift) {
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  const BYTE before = keys[VK_SHIFT];
  // The high bit means held down. It is set before pumping because GetKeyState reads this thread's
  // table.
  keys[VK_SHIFT] = shift ? 0x80 : 0;
  SetKeyboardState(keys);
  PostMessageW(GetFocus(), WM_KEYDOWN, key, 1);
  // Bits 30 and 31 mark a release of a key that was down. Posted before pumping, so it goes to the
  // same window even if the key press moves the focus.
  PostMessageW(GetFocus(), WM_KEYUP, key, static_cast<LPARAM>(0xC0000001U));
  PumpPendingMessages();
  // Read afresh so that only Shift is put back and other changes stay.
  GetKeyboardState(keys);
  keys[VK_SHIFT] = before;
  SetKeyboardState(keys);
}

void PressAlt(char letter) {
  // Bit 29: the Alt key is down.
  const auto context = static_cast<LPARAM>(0x20000001U);
  // System key messages carry a virtual key code, which for a letter is its capital: 'g' becomes
  // 'G', 0x47.
  const auto key =
      static_cast<WPARAM>(letter >= 'a' && letter <= 'z' ? letter - 'a' + 'A' : letter);
  HWND target = GetFocus() != nullptr ? GetFocus() : GetActiveWindow();
  PostMessageW(target, WM_SYSKEYDOWN, key, context);
  PostMessageW(target, WM_SYSKEYUP, key, static_cast<LPARAM>(0xE0000001U));
  PumpPendingMessages();
}

std::vector<std::string> RowTexts(HWND list, int position) {
  std::vector<std::string> texts;
  // Gives five texts even if some are empty; each is cut at 255 UTF-16 units.
  for (int subItem = 0; subItem <= 4; ++subItem) {
    wchar_t buffer[256] = {};
    LVITEMW cell{};
    cell.iSubItem = subItem;
    cell.pszText = buffer;
    cell.cchTextMax = 256;
    SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(position - 1),
                 reinterpret_cast<LPARAM>(&cell));
    texts.push_back(Utf8(buffer));
  }
  return texts;
}

int SelectedRow(HWND list) {
  // The search from -1 starts at the first row and gives -1 when none is selected, which the added
  // 1 turns into 0.
  return static_cast<int>(
             SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED)) +
         1;
}

std::vector<bool> ButtonStates(HWND toolbar) {
  std::vector<bool> states;
  const auto count = static_cast<int>(SendMessageW(toolbar, TB_BUTTONCOUNT, 0, 0));
  for (int index = 0; index < count; ++index) {
    TBBUTTON button{};
    SendMessageW(toolbar, TB_GETBUTTON, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(&button));
    states.push_back((button.fsState & TBSTATE_ENABLED) != 0);
  }
  return states;
}

std::pair<int, int> Selection(HWND edit) {
  DWORD start = 0;
  DWORD end = 0;
  // Uses the two pointers because the packed return value has only 16 bits for each offset.
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return {static_cast<int>(start), static_cast<int>(end)};
}

namespace {

struct PendingAction {
  std::function<void()> action;
  std::shared_ptr<bool> ran;
  UINT_PTR timer = 0;
};

std::unique_ptr<PendingAction>& Pending() {
  static std::unique_ptr<PendingAction> pending;
  return pending;
}

void CALLBACK RunPending(HWND /*window*/, UINT /*message*/, UINT_PTR timer, DWORD /*time*/) {
  // The timer would repeat, so it is stopped before the action, which may pump messages itself.
  KillTimer(nullptr, timer);
  // Empties the slot first, so the action can arm another one for a nested window.
  const std::unique_ptr<PendingAction> pending = std::move(Pending());
  if (pending == nullptr) return;
  *pending->ran = true;
  pending->action();
}

}  // namespace

std::shared_ptr<bool> WhenModalShown(std::function<void()> action) {
  auto ran = std::make_shared<bool>(false);
  Pending() = std::make_unique<PendingAction>(PendingAction{std::move(action), ran});
  // Any loop dispatching this thread's messages can fire it, so arm it just before opening the
  // modal window.
  Pending()->timer = SetTimer(nullptr, 0, 10, &RunPending);
  return ran;
}

namespace {

struct Search {
  std::string caption;
  HWND found = nullptr;
};

BOOL CALLBACK MatchCaption(HWND window, LPARAM data) {
  auto& search = *reinterpret_cast<Search*>(data);
  if (IsWindowVisible(window) && Text(window) == search.caption) {
    search.found = window;
    // Ends the enumeration at the first match.
    return FALSE;
  }
  return TRUE;
}

}  // namespace

HWND FindWindowCaptioned(const std::string& caption) {
  Search search{caption};
  EnumThreadWindows(GetCurrentThreadId(), &MatchCaption, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace velmora::win32::testing
