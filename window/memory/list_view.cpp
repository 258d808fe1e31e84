/*
 * Keeps the rows with their keys in one vector and addresses them by positions that start at 1.
 * Access by position passes Exists before Index turns it into a vector offset. Select and Click
 * both set the selected position, but only Click calls the item handler.
 */
#include "window/memory/list_view.h"

#include <cstddef>

namespace velmora::window {
namespace {

// Position 1 is offset 0. Check Exists first: position 0 would wrap to a huge offset.
std::size_t Index(int position) { return static_cast<std::size_t>(position - 1); }

}  // namespace

void MemoryListView::AddColumn(const std::string& caption, double width) {
  columns_.push_back(Column{caption, width});
}

void MemoryListView::Clear() {
  entries_.clear();
  // A selection kept here would name a row that is gone, or a different one after the next load.
  selected_.reset();
}

void MemoryListView::AddRow(const std::string& key, const ConnectionRow& row) {
  entries_.push_back(Entry{key, row});
}

ConnectionRow MemoryListView::Row(int position) const {
  return Exists(position) ? entries_[Index(position)].row : ConnectionRow{};
}

void MemoryListView::SetRow(int position, const ConnectionRow& row) {
  if (Exists(position)) entries_[Index(position)].row = row;
}

std::string MemoryListView::Key(int position) const {
  return Exists(position) ? entries_[Index(position)].key : std::string();
}

void MemoryListView::Select(int position) {
  if (Exists(position)) selected_ = position;
}

void MemoryListView::Click(int position) {
  if (!Exists(position)) return;
  // Set before the handler runs, so the handler already finds the clicked row selected.
  selected_ = position;
  if (itemClick_) itemClick_(position);
}

void MemoryListView::DoubleClick() {
  if (dblClick_) dblClick_();
}

std::vector<ConnectionRow> MemoryListView::Rows() const {
  std::vector<ConnectionRow> rows;
  for (const Entry& entry : entries_) rows.push_back(entry.row);
  return rows;
}

}  // namespace velmora::window
