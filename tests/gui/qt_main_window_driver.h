#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QDialog>
#include <QString>
#include <QWidget>

#include "gui/main_window.h"
#include "gui/scripted_dialogs.h"
#include "tests/e2e/main_window_driver.h"

namespace velmora::gui::testing {

// The scenarios on the Qt widgets: mouse and key events through QTest, on
// the offscreen platform. The cases of the Qt front end alone reach the
// widgets through it too.
class QtMainWindowDriver final : public e2e::MainWindowDriver {
 public:
  QtMainWindowDriver() = default;
  QtMainWindowDriver(const QtMainWindowDriver&) = delete;
  QtMainWindowDriver& operator=(const QtMainWindowDriver&) = delete;
  ~QtMainWindowDriver() override;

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

  MainWindow& window() const { return *window_; }
  // The widget so named in frmUpdate while its steps run, else in frmMain;
  // nullptr, and the test fails, where there is none of type T.
  template <class T = QWidget>
  T* Widget(const char* name) const {
    T* widget = Root().findChild<T*>(QString::fromLatin1(name));
    if (widget == nullptr) ADD_FAILURE() << "no control " << name;
    return widget;
  }

 private:
  QWidget& Root() const;

  ScriptedDialogs dialogs_;
  std::unique_ptr<MainWindow> window_;
  QDialog* dialog_ = nullptr;  // while the steps of WhenDialogShown run
  int ended_ = 0;
};

}  // namespace velmora::gui::testing
