#include "win32/adapters.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "win32/subclass.h"
#include "win32/text.h"

namespace velmora::win32 {
namespace {

std::wstring WindowText(HWND window) {
  const int length = GetWindowTextLengthW(window);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const int copied = GetWindowTextW(window, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(copied));
  return text;
}

// Every adapter serves a control that its form's layout defines: a name
// that is not there is a fault of the program, stopped before any use.
HWND Required(const Form& form, const char* name) {
  HWND control = form.Control(name);
  if (control == nullptr) throw std::logic_error(std::string("no hay un control llamado ") + name);
  return control;
}

}  // namespace

// ----- EditAdapter

EditAdapter::EditAdapter(Form& form, const char* name) : hwnd_(Required(form, name)) {
  form.Attach(hwnd_, *this);
  Subclass(hwnd_, &EditAdapter::EditProc, 1, reinterpret_cast<DWORD_PTR>(this));
}

EditAdapter::~EditAdapter() { RemoveSubclass(hwnd_, &EditAdapter::EditProc, 1); }

std::string EditAdapter::Text() const { return Utf8(WindowText(hwnd_)); }

void EditAdapter::SetText(const std::string& text) { SetWindowTextW(hwnd_, Wide(text).c_str()); }

void EditAdapter::SetSelection(int start, int length) {
  const std::wstring text = WindowText(hwnd_);
  const int from = Utf16Offset(text, start);
  const int to = Utf16Offset(text, start + length);
  SendMessageW(hwnd_, EM_SETSEL, static_cast<WPARAM>(from), to);
}

void EditAdapter::SetFocus() {
  // A box that has the focus already gets no new EN_SETFOCUS, yet its
  // GotFocus must still run.
  if (GetFocus() == hwnd_) {
    if (gotFocus_) gotFocus_();
    return;
  }
  ::SetFocus(hwnd_);  // EN_SETFOCUS arrives before this returns
}

void EditAdapter::SetGotFocusHandler(std::function<void()> handler) {
  gotFocus_ = std::move(handler);
}

void EditAdapter::SetKeyPressFilter(KeyPressFilter filter) { keyPress_ = std::move(filter); }

void EditAdapter::OnCommand(int code, int /*id*/) {
  if (code == EN_SETFOCUS && gotFocus_) gotFocus_();
}

LRESULT CALLBACK EditAdapter::EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR /*id*/, DWORD_PTR data) {
  auto* self = reinterpret_cast<EditAdapter*>(data);
  if (message == WM_LBUTTONDOWN && GetFocus() != hwnd) {
    // A click that brings the focus keeps the selection GotFocus made, so
    // that typing replaces the whole text; the edit would put the caret
    // under the pointer instead.
    ::SetFocus(hwnd);
    return 0;
  }
  if (message == WM_CHAR && self->keyPress_) {
    const int let = self->keyPress_(static_cast<int>(wParam));
    if (let == 0) return 0;
    wParam = static_cast<WPARAM>(let);
  }
  return CallNextSubclass(hwnd, message, wParam, lParam);
}

// ----- StaticAdapter

StaticAdapter::StaticAdapter(Form& form, const char* name)
    : form_(form), hwnd_(Required(form, name)) {
  const ControlLayout* layout = FindControl(form.layout(), name);
  autoSize_ = layout != nullptr && (layout->options & kAutoSize) != 0;
}

std::string StaticAdapter::Text() const { return Utf8(WindowText(hwnd_)); }

void StaticAdapter::SetText(const std::string& text) {
  SetWindowTextW(hwnd_, Wide(text).c_str());
  if (autoSize_) form_.FitToText(hwnd_);
}

// ----- ButtonAdapter

ButtonAdapter::ButtonAdapter(Form& form, const char* name) {
  form.Attach(Required(form, name), *this);
}

void ButtonAdapter::SetClickHandler(std::function<void()> handler) { click_ = std::move(handler); }

void ButtonAdapter::OnCommand(int code, int /*id*/) {
  if (code == BN_CLICKED && click_) click_();
}

// ----- ToolbarAdapter

ToolbarAdapter::ToolbarAdapter(Form& form, const char* name) : hwnd_(Required(form, name)) {
  form.Attach(hwnd_, *this);
}

int ToolbarAdapter::ButtonCount() const {
  return static_cast<int>(SendMessageW(hwnd_, TB_BUTTONCOUNT, 0, 0));
}

bool ToolbarAdapter::ButtonEnabled(int index) const {
  if (index < 1 || index > ButtonCount()) return false;
  return SendMessageW(hwnd_, TB_ISBUTTONENABLED, static_cast<WPARAM>(kFirstButtonId + index), 0) !=
         0;
}

void ToolbarAdapter::SetButtonEnabled(int index, bool enabled) {
  if (index < 1 || index > ButtonCount()) return;
  SendMessageW(hwnd_, TB_ENABLEBUTTON, static_cast<WPARAM>(kFirstButtonId + index),
               MAKELPARAM(enabled ? TRUE : FALSE, 0));
}

void ToolbarAdapter::SetButtonClickHandler(std::function<void(int index)> handler) {
  buttonClick_ = std::move(handler);
}

void ToolbarAdapter::OnCommand(int /*code*/, int id) {
  const int index = id - kFirstButtonId;
  // Only an enabled button reports: the access letters check too, but a
  // command may also come from elsewhere.
  if (index >= 1 && index <= ButtonCount() && ButtonEnabled(index) && buttonClick_) {
    buttonClick_(index);
  }
}

// ----- ListViewAdapter

ListViewAdapter::ListViewAdapter(Form& form, const char* name)
    : form_(form), hwnd_(Required(form, name)) {
  form.Attach(hwnd_, *this);
  Subclass(hwnd_, &ListViewAdapter::ListProc, 1, reinterpret_cast<DWORD_PTR>(this));
}

ListViewAdapter::~ListViewAdapter() { RemoveSubclass(hwnd_, &ListViewAdapter::ListProc, 1); }

double ListViewAdapter::Width() const {
  RECT outer{};
  GetWindowRect(hwnd_, &outer);
  return (outer.right - outer.left) * 1440.0 / form_.dpi();
}

void ListViewAdapter::AddColumn(const std::string& caption, double width) {
  std::wstring text = Wide(caption);
  LVCOLUMNW column{};
  column.mask = LVCF_FMT | LVCF_TEXT | LVCF_WIDTH;
  column.fmt = LVCFMT_LEFT;
  column.cx = static_cast<int>(std::lround(width * form_.dpi() / 1440.0));
  column.pszText = text.data();
  SendMessageW(hwnd_, LVM_INSERTCOLUMNW, static_cast<WPARAM>(columns_),
               reinterpret_cast<LPARAM>(&column));
  ++columns_;
}

void ListViewAdapter::Clear() {
  quiet_ = true;
  SendMessageW(hwnd_, LVM_DELETEALLITEMS, 0, 0);
  keys_.clear();
  quiet_ = false;
}

void ListViewAdapter::AddRow(const std::string& key, const window::ConnectionRow& row) {
  quiet_ = true;
  std::wstring type = Wide(row.type);
  LVITEMW item{};
  item.mask = LVIF_TEXT;
  item.iItem = RowCount();
  item.pszText = type.data();
  const auto at =
      static_cast<int>(SendMessageW(hwnd_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
  if (at >= 0) {
    keys_.insert(keys_.begin() + at, key);
    SetCellText(at, 1, row.connectionName);
    SetCellText(at, 2, row.server);
    SetCellText(at, 3, row.address);
    SetCellText(at, 4, row.port);
  }
  quiet_ = false;
}

int ListViewAdapter::RowCount() const {
  return static_cast<int>(SendMessageW(hwnd_, LVM_GETITEMCOUNT, 0, 0));
}

window::ConnectionRow ListViewAdapter::Row(int position) const {
  if (position < 1 || position > RowCount()) return {};
  const int item = position - 1;
  return {CellText(item, 0), CellText(item, 1), CellText(item, 2), CellText(item, 3),
          CellText(item, 4)};
}

void ListViewAdapter::SetRow(int position, const window::ConnectionRow& row) {
  if (position < 1 || position > RowCount()) return;
  const int item = position - 1;
  SetCellText(item, 0, row.type);
  SetCellText(item, 1, row.connectionName);
  SetCellText(item, 2, row.server);
  SetCellText(item, 3, row.address);
  SetCellText(item, 4, row.port);
}

std::string ListViewAdapter::Key(int position) const {
  if (position < 1 || position > static_cast<int>(keys_.size())) return {};
  return keys_[static_cast<std::size_t>(position - 1)];
}

std::optional<int> ListViewAdapter::SelectedPosition() const {
  const auto item = static_cast<int>(
      SendMessageW(hwnd_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
  if (item < 0) return std::nullopt;
  return item + 1;
}

void ListViewAdapter::Select(int position) {
  if (position < 1 || position > RowCount()) return;
  quiet_ = true;
  LVITEMW state{};
  state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  state.state = 0;
  SendMessageW(hwnd_, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&state));
  state.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(hwnd_, LVM_SETITEMSTATE, static_cast<WPARAM>(position - 1),
               reinterpret_cast<LPARAM>(&state));
  SendMessageW(hwnd_, LVM_ENSUREVISIBLE, static_cast<WPARAM>(position - 1), FALSE);
  quiet_ = false;
}

void ListViewAdapter::SetItemClickHandler(std::function<void(int position)> handler) {
  itemClick_ = std::move(handler);
}

void ListViewAdapter::SetDblClickHandler(std::function<void()> handler) {
  dblClick_ = std::move(handler);
}

void ListViewAdapter::RaiseItemClick() {
  const std::optional<int> selected = SelectedPosition();
  if (selected && itemClick_) itemClick_(*selected);
}

bool ListViewAdapter::OnNotify(const NMHDR& header, LRESULT& result) {
  result = 0;
  switch (header.code) {
    case NM_CLICK: {
      const auto& click = reinterpret_cast<const NMITEMACTIVATE&>(header);
      if (click.iItem >= 0) RaiseItemClick();
      return true;
    }
    case NM_DBLCLK:
      if (dblClick_) dblClick_();
      return true;
    case LVN_ITEMCHANGED: {
      // A selection the operator moved without the left button (arrow keys,
      // the right button); a left click reports through NM_CLICK.
      const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
      const bool selected = (change.uChanged & LVIF_STATE) != 0 &&
                            (change.uNewState & LVIS_SELECTED) != 0 &&
                            (change.uOldState & LVIS_SELECTED) == 0;
      if (selected && !quiet_ && mouseDepth_ == 0) RaiseItemClick();
      return true;
    }
    default:
      return false;
  }
}

LRESULT CALLBACK ListViewAdapter::ListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                           UINT_PTR /*id*/, DWORD_PTR data) {
  auto* self = reinterpret_cast<ListViewAdapter*>(data);
  const bool leftButton =
      message == WM_LBUTTONDOWN || message == WM_LBUTTONUP || message == WM_LBUTTONDBLCLK;
  if (!leftButton) return CallNextSubclass(hwnd, message, wParam, lParam);
  ++self->mouseDepth_;
  const LRESULT result = CallNextSubclass(hwnd, message, wParam, lParam);
  --self->mouseDepth_;
  return result;
}

std::string ListViewAdapter::CellText(int item, int subItem) const {
  std::wstring buffer(256, L'\0');
  for (;;) {
    LVITEMW cell{};
    cell.iSubItem = subItem;
    cell.pszText = buffer.data();
    cell.cchTextMax = static_cast<int>(buffer.size());
    const auto length = static_cast<std::size_t>(SendMessageW(
        hwnd_, LVM_GETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&cell)));
    if (length + 1 < buffer.size()) {
      buffer.resize(length);
      return Utf8(buffer);
    }
    buffer.resize(buffer.size() * 2);
  }
}

void ListViewAdapter::SetCellText(int item, int subItem, const std::string& text) {
  std::wstring wide = Wide(text);
  LVITEMW cell{};
  cell.iSubItem = subItem;
  cell.pszText = wide.data();
  SendMessageW(hwnd_, LVM_SETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&cell));
}

}  // namespace velmora::win32
