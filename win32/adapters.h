#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "win32/form.h"
#include "win32/native_control.h"
#include "window/controls.h"

// The common controls behind the control interfaces of window/, each over
// one window of a Form, named after the window class it adapts. Each calls
// its stored handlers from the notifications its window sends.
namespace velmora::win32 {

// An EDIT control. GotFocus comes from EN_SETFOCUS; typed characters
// (WM_CHAR) pass the KeyPress filter, pasted text does not.
class EditAdapter final : public window::TextBox, public NativeControl {
 public:
  EditAdapter(Form& form, const char* name);
  ~EditAdapter() override;
  EditAdapter(const EditAdapter&) = delete;
  EditAdapter& operator=(const EditAdapter&) = delete;

  std::string Text() const override;
  void SetText(const std::string& text) override;
  void SetSelection(int start, int length) override;
  void SetFocus() override;
  void SetGotFocusHandler(std::function<void()> handler) override;
  void SetKeyPressFilter(KeyPressFilter filter) override;

  void OnCommand(int code, int id) override;
  HWND hwnd() const { return hwnd_; }

 private:
  static LRESULT CALLBACK EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                   UINT_PTR id, DWORD_PTR data);

  HWND hwnd_;
  std::function<void()> gotFocus_;
  KeyPressFilter keyPress_;
};

// A STATIC text control.
class StaticAdapter final : public window::Label {
 public:
  StaticAdapter(Form& form, const char* name);
  std::string Text() const override;
  void SetText(const std::string& text) override;

 private:
  Form& form_;
  HWND hwnd_;
  bool autoSize_;
};

// A push BUTTON; Click comes from BN_CLICKED.
class ButtonAdapter final : public window::CommandButton, public NativeControl {
 public:
  ButtonAdapter(Form& form, const char* name);
  void SetClickHandler(std::function<void()> handler) override;
  void OnCommand(int code, int id) override;

 private:
  std::function<void()> click_;
};

// A ToolbarWindow32 whose buttons have the commands kFirstButtonId + number.
class ToolbarAdapter final : public window::Toolbar, public NativeControl {
 public:
  ToolbarAdapter(Form& form, const char* name);
  int ButtonCount() const override;
  bool ButtonEnabled(int index) const override;
  void SetButtonEnabled(int index, bool enabled) override;
  void SetButtonClickHandler(std::function<void(int index)> handler) override;
  void OnCommand(int code, int id) override;

 private:
  HWND hwnd_;
  std::function<void(int)> buttonClick_;
};

// A SysListView32 in report mode. ItemClick comes from NM_CLICK on a row,
// and from a selection the operator moves with the keyboard; DblClick from
// NM_DBLCLK. The keys live beside the rows, which never sort.
class ListViewAdapter final : public window::ListView, public NativeControl {
 public:
  ListViewAdapter(Form& form, const char* name);
  ~ListViewAdapter() override;
  ListViewAdapter(const ListViewAdapter&) = delete;
  ListViewAdapter& operator=(const ListViewAdapter&) = delete;

  double Width() const override;
  void AddColumn(const std::string& caption, double width) override;
  void Clear() override;
  void AddRow(const std::string& key, const window::ConnectionRow& row) override;
  int RowCount() const override;
  window::ConnectionRow Row(int position) const override;
  void SetRow(int position, const window::ConnectionRow& row) override;
  std::string Key(int position) const override;
  std::optional<int> SelectedPosition() const override;
  void Select(int position) override;
  void SetItemClickHandler(std::function<void(int position)> handler) override;
  void SetDblClickHandler(std::function<void()> handler) override;

  bool OnNotify(const NMHDR& header, LRESULT& result) override;

 private:
  static LRESULT CALLBACK ListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                   UINT_PTR id, DWORD_PTR data);
  std::string CellText(int item, int subItem) const;
  void SetCellText(int item, int subItem, const std::string& text);
  void RaiseItemClick();

  Form& form_;
  HWND hwnd_;
  std::vector<std::string> keys_;
  int columns_ = 0;
  bool quiet_ = false;  // the program, not the operator, changes the list
  int mouseDepth_ = 0;  // inside a mouse message: NM_CLICK raises the event
  std::function<void(int)> itemClick_;
  std::function<void()> dblClick_;
};

}  // namespace velmora::win32
