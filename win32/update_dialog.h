#pragma once

#include <windows.h>

#include <functional>

#include "win32/adapters.h"
#include "win32/form.h"
#include "window/controls.h"

namespace velmora::win32 {

// frmUpdate on the common controls, built hidden for one showing. ShowModal
// disables the owner, shows the dialog centred over it and runs the
// thread's messages until the dialog closes.
class UpdateDialog final : public window::UpdateView {
 public:
  explicit UpdateDialog(HWND owner);
  ~UpdateDialog() override;
  UpdateDialog(const UpdateDialog&) = delete;
  UpdateDialog& operator=(const UpdateDialog&) = delete;

  window::TextBox& txtServer() override { return txtServer_; }
  window::TextBox& txtAddress() override { return txtAddress_; }
  window::TextBox& txtPort() override { return txtPort_; }
  window::Toolbar& toolbar() override { return toolbar_; }
  void ShowModal() override;
  void Close() override;
  void SetLoadHandler(std::function<void()> handler) override { load_ = std::move(handler); }
  void SetCloseHandler(std::function<void()> handler) override { frameClose_ = std::move(handler); }

  HWND hwnd() const { return form_.hwnd(); }

 private:
  HWND owner_;
  Form form_;
  EditAdapter txtServer_;
  EditAdapter txtAddress_;
  EditAdapter txtPort_;
  ToolbarAdapter toolbar_;
  std::function<void()> load_;
  std::function<void()> frameClose_;
  bool showing_ = false;
  bool closed_ = false;
};

}  // namespace velmora::win32
