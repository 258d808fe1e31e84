#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The operator's input as the messages it produces, sent to the real
// controls: mouse clicks at a control's or an item's place, typed
// characters, keys through the message loop, and a hook for the moment a
// modal window is up.
namespace velmora::win32::testing {

std::string Text(HWND window);
std::string ClassOf(HWND window);

// The left button pressed and released at `point` (client coordinates).
void ClickAt(HWND window, POINT point);
// ... at the middle of the window.
void Click(HWND window);
void ClickToolbarButton(HWND toolbar, int number);
void ClickRow(HWND list, int position);
void DoubleClickRow(HWND list, int position);
// Each character as WM_CHAR, the way the keyboard delivers it.
void Type(HWND window, const std::string& utf8);
// A key posted to the window with the focus and run through the message
// loop; with Shift held when `shift` is set.
void PressKey(WPARAM key, bool shift = false);
// Alt with a letter key, through the message loop.
void PressAlt(char letter);

// The texts of a list row as the control holds them: the row's text and
// sub-items 1 to 4.
std::vector<std::string> RowTexts(HWND list, int position);
int SelectedRow(HWND list);  // 0 for none
std::vector<bool> ButtonStates(HWND toolbar);
// The selection of an edit control, as UTF-16 offsets.
std::pair<int, int> Selection(HWND edit);

// Runs `action` once, from the message loop that runs while a modal window
// is up (a thread timer); true in *ran once it has run.
std::shared_ptr<bool> WhenModalShown(std::function<void()> action);
// A visible top-level window of this thread with this caption, or nullptr.
HWND FindWindowCaptioned(const std::string& caption);

}  // namespace velmora::win32::testing
