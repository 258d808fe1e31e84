#include "win32_main_window_driver.h"

#include <gtest/gtest.h>

// After windows.h, on whose definitions it builds.
#include <commctrl.h>

#include <cstring>

#include "input.h"
#include "win32/form.h"
#include "win32/text.h"
#include "window/texts.h"

namespace velmora::win32::testing {
namespace {

// The controls the scenarios name, in frmMain and in frmUpdate.
constexpr const char* kNamedControls[] = {
    "txtUsuario", "txtClave",  "txtUsuarioRAS", "txtClaveRAS", "txtUsuarioMailqor",
    "ListView",   "Toolbar",   "ToolbarList",   "cmdExaminar", "lblPath",
    "lblMsg",     "txtServer", "txtAddress",    "txtPort",
};

bool CopyToClipboard(const std::wstring& text) {
  if (!OpenClipboard(nullptr)) return false;
  EmptyClipboard();
  const SIZE_T bytes = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  bool done = false;
  if (memory != nullptr) {
    std::memcpy(GlobalLock(memory), text.c_str(), bytes);
    GlobalUnlock(memory);
    done = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    if (!done) GlobalFree(memory);
  }
  CloseClipboard();
  return done;
}

// The dialog's steps end inside its modal loop, which ends only once the
// messages they posted have closed it: a watch checks a while later that the
// dialog has gone, and closes it with a failure, so that a broken test cannot
// hang in the loop. One dialog is up at a time.
struct DialogWatch {
  UINT_PTR timer = 0;
  HWND dialog = nullptr;
};

DialogWatch& Watch() {
  static DialogWatch watch;
  return watch;
}

void StopWatching() {
  if (Watch().timer != 0) KillTimer(nullptr, Watch().timer);
  Watch() = {};
}

void CALLBACK CheckTheDialogHasGone(HWND /*window*/, UINT /*message*/, UINT_PTR /*timer*/,
                                    DWORD /*time*/) {
  HWND dialog = Watch().dialog;
  StopWatching();
  if (IsWindow(dialog) && IsWindowVisible(dialog)) {
    ADD_FAILURE() << "the steps left the dialog open";
    PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
  }
}

void WatchForADialogLeftOpen(HWND dialog) {
  StopWatching();
  Watch() = {SetTimer(nullptr, 0, 2000, &CheckTheDialogHasGone), dialog};
}

}  // namespace

Win32MainWindowDriver::~Win32MainWindowDriver() { StopWatching(); }

void Win32MainWindowDriver::Open(store::FileKey key) {
  window_.reset();
  window_ = std::make_unique<MainWindow>(std::move(key), dialogs_, [this] { ++ended_; });
  window_->Show();
}

bool Win32MainWindowDriver::WindowShown() const { return IsWindowVisible(hwnd()) != FALSE; }

void Win32MainWindowDriver::Choose(std::optional<std::string> folder) {
  dialogs_.QueueFolder(std::move(folder));
  SendMessageW(Control("cmdExaminar"), BM_CLICK, 0, 0);
}

std::vector<std::string> Win32MainWindowDriver::FolderPrompts() const {
  std::vector<std::string> prompts;
  for (const ScriptedDialogs::Browse& browse : dialogs_.browses()) prompts.push_back(browse.prompt);
  return prompts;
}

std::string Win32MainWindowDriver::Text(const char* control) const {
  return testing::Text(Control(control));
}

std::string Win32MainWindowDriver::Shown(const char* box) const {
  HWND edit = Control(box);
  const auto mask = static_cast<wchar_t>(SendMessageW(edit, EM_GETPASSWORDCHAR, 0, 0));
  if (mask == L'\0') return testing::Text(edit);
  return Utf8(std::wstring(static_cast<std::size_t>(GetWindowTextLengthW(edit)), mask));
}

std::string Win32MainWindowDriver::SelectedText(const char* box) const {
  HWND edit = Control(box);
  const std::wstring text = Wide(testing::Text(edit));
  const auto [start, end] = Selection(edit);
  if (start < 0 || end < start || static_cast<std::size_t>(end) > text.size()) return {};
  return Utf8(std::wstring_view(text).substr(static_cast<std::size_t>(start),
                                             static_cast<std::size_t>(end - start)));
}

std::string Win32MainWindowDriver::Focused() const {
  HWND focus = GetFocus();
  if (focus == nullptr) return {};
  const Form* form = dialog_ != nullptr ? Form::FromWindow(dialog_) : &window_->form();
  for (const char* name : kNamedControls) {
    if (form != nullptr && form->Control(name) == focus) return name;
  }
  return {};
}

bool Win32MainWindowDriver::Enabled(const char* control) const {
  return IsWindowEnabled(Control(control)) != FALSE;
}

void Win32MainWindowDriver::Focus(const char* control) { SetFocus(Control(control)); }

void Win32MainWindowDriver::Click(const char* control) { testing::Click(Control(control)); }

void Win32MainWindowDriver::Type(const char* box, const std::string& text) {
  testing::Type(Control(box), text);
}

void Win32MainWindowDriver::Press(e2e::Key key) {
  switch (key) {
    case e2e::Key::kTab:
      PressKey(VK_TAB);
      break;
    case e2e::Key::kShiftTab:
      PressKey(VK_TAB, /*shift=*/true);
      break;
    case e2e::Key::kDown:
      PressKey(VK_DOWN);
      break;
    case e2e::Key::kEscape:
      PressKey(VK_ESCAPE);
      break;
    // Backspace and Ctrl+V reach an edit control as typed characters (8
    // and 22), which its filter sees.
    case e2e::Key::kBackspace:
      testing::Type(GetFocus(), "\b");
      break;
    case e2e::Key::kCtrlV:
      testing::Type(GetFocus(), "\x16");
      break;
  }
}

void Win32MainWindowDriver::PressAlt(char letter) { testing::PressAlt(letter); }

void Win32MainWindowDriver::PutOnClipboard(const std::string& text) {
  EXPECT_TRUE(CopyToClipboard(Wide(text)));
}

void Win32MainWindowDriver::ClickRow(int position) {
  testing::ClickRow(window_->form().Control("ListView"), position);
}

void Win32MainWindowDriver::DoubleClickRow(int position) {
  testing::DoubleClickRow(window_->form().Control("ListView"), position);
}

std::vector<e2e::Row> Win32MainWindowDriver::Rows() const {
  std::vector<e2e::Row> rows;
  HWND list = window_->form().Control("ListView");
  const auto count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  for (int position = 1; position <= count; ++position) rows.push_back(RowTexts(list, position));
  return rows;
}

int Win32MainWindowDriver::SelectedRow() const {
  return testing::SelectedRow(window_->form().Control("ListView"));
}

void Win32MainWindowDriver::ClickToolbarButton(const char* toolbar, int number) {
  testing::ClickToolbarButton(Control(toolbar), number);
}

std::vector<bool> Win32MainWindowDriver::ButtonStates() const {
  std::vector<bool> states = testing::ButtonStates(window_->form().Control("Toolbar"));
  for (const bool state : testing::ButtonStates(window_->form().Control("ToolbarList"))) {
    states.push_back(state);
  }
  return states;
}

std::shared_ptr<bool> Win32MainWindowDriver::WhenDialogShown(std::function<void()> steps) {
  return WhenModalShown([this, steps = std::move(steps)] {
    StopWatching();
    dialog_ = FindWindowCaptioned(window::texts::kUpdateCaption);
    if (dialog_ == nullptr || Form::FromWindow(dialog_) == nullptr) {
      dialog_ = nullptr;
      ADD_FAILURE() << "frmUpdate is not up";
      return;
    }
    steps();
    WatchForADialogLeftOpen(dialog_);
    dialog_ = nullptr;
  });
}

bool Win32MainWindowDriver::DialogOpen() const {
  return FindWindowCaptioned(window::texts::kUpdateCaption) != nullptr;
}

std::string Win32MainWindowDriver::DialogCaption() const {
  return dialog_ != nullptr ? testing::Text(dialog_) : std::string();
}

bool Win32MainWindowDriver::DialogModal() const {
  return dialog_ != nullptr && GetWindow(dialog_, GW_OWNER) == hwnd() && !IsWindowEnabled(hwnd());
}

std::pair<int, int> Win32MainWindowDriver::DialogOffCentreTwice() const {
  if (dialog_ == nullptr) return {0, 0};
  RECT d{};
  RECT m{};
  GetWindowRect(dialog_, &d);
  GetWindowRect(hwnd(), &m);
  return {(d.left + d.right) - (m.left + m.right), (d.top + d.bottom) - (m.top + m.bottom)};
}

void Win32MainWindowDriver::CloseDialogWithTheCloseBox() {
  if (dialog_ != nullptr) PostMessageW(dialog_, WM_SYSCOMMAND, SC_CLOSE, 0);
}

bool Win32MainWindowDriver::WindowTakesInput() const { return IsWindowEnabled(hwnd()) != FALSE; }

std::vector<e2e::ShownMessage> Win32MainWindowDriver::Messages() const {
  std::vector<e2e::ShownMessage> messages;
  for (const ScriptedDialogs::Message& m : dialogs_.messages()) {
    messages.push_back({m.text, m.icon, m.buttons, m.title, m.owner == hwnd()});
  }
  return messages;
}

void Win32MainWindowDriver::QueueAnswer(window::MessageResult answer) {
  dialogs_.QueueAnswer(answer);
}

void Win32MainWindowDriver::ClearMessages() { dialogs_.ClearLog(); }

int Win32MainWindowDriver::EndRequests() const { return ended_; }

HWND Win32MainWindowDriver::Control(const char* name) const {
  const Form* form = dialog_ != nullptr ? Form::FromWindow(dialog_) : &window_->form();
  HWND control = form != nullptr ? form->Control(name) : nullptr;
  if (control == nullptr) ADD_FAILURE() << "no control " << name;
  return control;
}

}  // namespace velmora::win32::testing

namespace velmora::e2e {

std::unique_ptr<MainWindowDriver> MakeMainWindowDriver() {
  return std::make_unique<win32::testing::Win32MainWindowDriver>();
}

}  // namespace velmora::e2e
