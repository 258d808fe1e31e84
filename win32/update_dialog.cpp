#include "win32/update_dialog.h"

#include "win32/message_loop.h"

namespace velmora::win32 {

UpdateDialog::UpdateDialog(HWND owner)
    : owner_(owner),
      form_(UpdateFormLayout(), owner),
      txtServer_(form_, "txtServer"),
      txtAddress_(form_, "txtAddress"),
      txtPort_(form_, "txtPort"),
      toolbar_(form_, "Toolbar") {
  // The close box and Escape.
  form_.SetCloseHandler([this] {
    if (showing_ && frameClose_) frameClose_();
    closed_ = true;
  });
}

UpdateDialog::~UpdateDialog() = default;

void UpdateDialog::ShowModal() {
  showing_ = true;
  closed_ = false;
  if (load_) load_();
  form_.CenterOver(owner_);
  if (owner_ != nullptr) EnableWindow(owner_, FALSE);
  ShowWindow(form_.hwnd(), SW_SHOW);
  txtServer_.SetFocus();  // before the first paint, as in the main window
  ::UpdateWindow(form_.hwnd());
  RunModalLoop(closed_);
  // The owner takes input again before the dialog goes, so that it, and not
  // another program, becomes the active window.
  if (owner_ != nullptr) EnableWindow(owner_, TRUE);
  ShowWindow(form_.hwnd(), SW_HIDE);
  if (owner_ != nullptr) SetActiveWindow(owner_);
  showing_ = false;
}

void UpdateDialog::Close() { closed_ = true; }

}  // namespace velmora::win32
