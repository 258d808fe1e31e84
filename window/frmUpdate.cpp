#include "window/frmUpdate.h"

#include "store/text.h"
#include "window/select_all.h"

namespace velmora::window {
namespace {

constexpr int kGrabar = 1;
constexpr int kCancelar = 2;
constexpr int kBackspace = 8;

}  // namespace

frmUpdate::frmUpdate(UpdateView& view) : view_(view) {}

void frmUpdate::SetItem(ListView& list, int position) { item_ = Item{&list, position}; }

void frmUpdate::Form_Load() {
  if (!item_) return;
  const ConnectionRow row = item_->list->Row(item_->position);
  view_.txtServer().SetText(row.server);
  view_.txtAddress().SetText(row.address);
  view_.txtPort().SetText(row.port);
}

void frmUpdate::Toolbar_ButtonClick(int index) {
  if (index == kGrabar) {
    WriteBack();
    CloseDialog();
  } else if (index == kCancelar) {
    CloseDialog();
  }
}

void frmUpdate::Form_Close() {
  // The frame is closing the dialog itself; the row stays as it was, and no
  // late event may write into it.
  item_.reset();
}

int frmUpdate::txtPort_KeyPress(int keyAscii) {
  const bool digit = keyAscii >= '0' && keyAscii <= '9';
  return digit || keyAscii == kBackspace ? keyAscii : 0;
}

void frmUpdate::txtServer_GotFocus() { SelectWholeText(view_.txtServer()); }
void frmUpdate::txtAddress_GotFocus() { SelectWholeText(view_.txtAddress()); }
void frmUpdate::txtPort_GotFocus() { SelectWholeText(view_.txtPort()); }

void frmUpdate::WriteBack() {
  if (!item_) return;
  ConnectionRow row = item_->list->Row(item_->position);
  row.server = store::TrimSpaces(view_.txtServer().Text());
  row.address = store::TrimSpaces(view_.txtAddress().Text());
  row.port = store::TrimSpaces(view_.txtPort().Text());
  item_->list->SetRow(item_->position, row);
}

void frmUpdate::CloseDialog() {
  item_.reset();
  view_.Close();
}

}  // namespace velmora::window
