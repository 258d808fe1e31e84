#include "window/frmUpdate_events.h"

namespace velmora::window {

// Lambdas rather than member pointers, for the reason given in frmMain_events.cpp.
void AttachEvents(UpdateView& view, frmUpdate& form) {
  view.SetLoadHandler([&form] { form.Form_Load(); });
  view.SetCloseHandler([&form] { form.Form_Close(); });
  view.txtServer().SetGotFocusHandler([&form] { form.txtServer_GotFocus(); });
  view.txtAddress().SetGotFocusHandler([&form] { form.txtAddress_GotFocus(); });
  view.txtPort().SetGotFocusHandler([&form] { form.txtPort_GotFocus(); });
  view.txtPort().SetKeyPressFilter(
      [&form](int keyAscii) { return form.txtPort_KeyPress(keyAscii); });
  view.toolbar().SetButtonClickHandler([&form](int index) { form.Toolbar_ButtonClick(index); });
}

}  // namespace velmora::window
