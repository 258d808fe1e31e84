#include "window/frmMain_events.h"

namespace velmora::window {

// Each handler is a lambda calling the form directly, never a member pointer:
// GCC 12 with UBSan miscompiles member-pointer calls made from Qt slots, and
// these handlers run inside them.
void AttachEvents(MainView& view, frmMain& form) {
  view.txtUsuario().SetGotFocusHandler([&form] { form.txtUsuario_GotFocus(); });
  view.txtClave().SetGotFocusHandler([&form] { form.txtClave_GotFocus(); });
  view.txtUsuarioRAS().SetGotFocusHandler([&form] { form.txtUsuarioRAS_GotFocus(); });
  view.txtClaveRAS().SetGotFocusHandler([&form] { form.txtClaveRAS_GotFocus(); });
  view.txtUsuarioMailqor().SetGotFocusHandler([&form] { form.txtUsuarioMailqor_GotFocus(); });
  view.cmdExaminar().SetClickHandler([&form] { form.cmdExaminar_Click(); });
  view.toolbar().SetButtonClickHandler([&form](int index) { form.Toolbar_ButtonClick(index); });
  view.toolbarList().SetButtonClickHandler(
      [&form](int index) { form.ToolbarList_ButtonClick(index); });
  view.listView().SetItemClickHandler([&form](int position) { form.ListView_ItemClick(position); });
  view.listView().SetDblClickHandler([&form] { form.ListView_DblClick(); });
}

}  // namespace velmora::window
