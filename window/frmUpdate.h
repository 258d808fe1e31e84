#pragma once

#include <optional>

#include "window/controls.h"

namespace velmora::window {

// The logic of the edit dialog: shows the server, address and port of one
// list row and writes them back on Grabar. It never touches a file.
class frmUpdate {
 public:
  explicit frmUpdate(UpdateView& view);
  frmUpdate(const frmUpdate&) = delete;
  frmUpdate& operator=(const frmUpdate&) = delete;

  // The property Item: the row at `position` (from 1) of `list`, which must
  // outlive the showing. Without it the dialog shows empty boxes.
  void SetItem(ListView& list, int position);

  // Events; AttachEvents (frmUpdate_events.h) routes the dialog's events here.
  void Form_Load();
  void Toolbar_ButtonClick(int index);  // 1 Grabar, 2 Cancelar
  // The dialog is being closed through its window frame; the row stays as it was.
  void Form_Close();
  // The typed character (a code point) to let into txtPort, or 0 to discard it.
  int txtPort_KeyPress(int keyAscii);
  void txtServer_GotFocus();
  void txtAddress_GotFocus();
  void txtPort_GotFocus();

 private:
  struct Item {
    ListView* list;
    int position;
  };

  void WriteBack();
  void CloseDialog();

  UpdateView& view_;
  std::optional<Item> item_;
};

}  // namespace velmora::window
