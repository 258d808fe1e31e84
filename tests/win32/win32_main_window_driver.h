#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "scripted_dialogs.h"
#include "tests/e2e/main_window_driver.h"
#include "win32/main_window.h"

namespace velmora::win32::testing {

// The scenarios on the common controls: the messages that clicks and typing
// produce, sent to frmMain and frmUpdate under Wine. The cases of the Win32
// front end alone reach the controls through it too.
class Win32MainWindowDriver final : public e2e::MainWindowDriver {
 public:
  Win32MainWindowDriver() = default;
  Win32MainWindowDriver(const Win32MainWindowDriver&) = delete;
  Win32MainWindowDriver& operator=(const Win32MainWindowDriver&) = delete;
  ~Win32MainWindowDriver() override;

  void Open(store::FileKey key) override;
  bool WindowShown() const override;
  void Choose(std::optional<std::string> folder) override;
  std::vector<std::string> FolderPrompts() const override;

  std::string Text(const char* control) const override;
  std::string Shown(const char* box) const override;
  std::string SelectedText(const char* box) const override;
  std::string Focused() const override;
  bool Enabled(const char* control) const override;

  void Focus(const char* control) override;
  void Click(const char* control) override;
  void Type(const char* box, const std::string& text) override;
  void Press(e2e::Key key) override;
  void PressAlt(char letter) override;
  void PutOnClipboard(const std::string& text) override;

  void ClickRow(int position) override;
  void DoubleClickRow(int position) override;
  std::vector<e2e::Row> Rows() const override;
  int SelectedRow() const override;
  void ClickToolbarButton(const char* toolbar, int number) override;
  std::vector<bool> ButtonStates() const override;

  std::shared_ptr<bool> WhenDialogShown(std::function<void()> steps) override;
  bool DialogOpen() const override;
  std::string DialogCaption() const override;
  bool DialogModal() const override;
  std::pair<int, int> DialogOffCentreTwice() const override;
  void CloseDialogWithTheCloseBox() override;
  bool WindowTakesInput() const override;

  std::vector<e2e::ShownMessage> Messages() const override;
  void QueueAnswer(window::MessageResult answer) override;
  void ClearMessages() override;
  int EndRequests() const override;

  HWND hwnd() const { return window_->hwnd(); }
  const ScriptedDialogs& dialogs() const { return dialogs_; }
  // The control so named in frmUpdate while its steps run, else in frmMain;
  // nullptr, and the test fails, where there is none.
  HWND Control(const char* name) const;

 private:
  ScriptedDialogs dialogs_;
  int ended_ = 0;
  std::unique_ptr<MainWindow> window_;
  HWND dialog_ = nullptr;  // while the steps of WhenDialogShown run
};

}  // namespace velmora::win32::testing
