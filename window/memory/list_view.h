#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "window/controls.h"

namespace velmora::window {

// A report list in memory. Out-of-range positions read as an empty row and
// are otherwise ignored, so a faulty caller shows up as a wrong result.
class MemoryListView final : public ListView {
 public:
  struct Column {
    std::string caption;
    double width;

    bool operator==(const Column&) const = default;
  };
  struct Entry {
    std::string key;
    ConnectionRow row;

    bool operator==(const Entry&) const = default;
  };

  static constexpr double kDefaultWidth = 7035.0;

  double Width() const override { return width_; }
  void AddColumn(const std::string& caption, double width) override;
  void Clear() override;
  void AddRow(const std::string& key, const ConnectionRow& row) override;
  int RowCount() const override { return static_cast<int>(entries_.size()); }
  ConnectionRow Row(int position) const override;
  void SetRow(int position, const ConnectionRow& row) override;
  std::string Key(int position) const override;
  std::optional<int> SelectedPosition() const override { return selected_; }
  void Select(int position) override;

  // The operator's side: a click selects the row and raises ItemClick; a
  // double click raises DblClick on whatever is selected.
  void Click(int position);
  void DoubleClick();

  void SetWidth(double width) { width_ = width; }
  void SetItemClickHandler(std::function<void(int)> handler) override {
    itemClick_ = std::move(handler);
  }
  void SetDblClickHandler(std::function<void()> handler) override {
    dblClick_ = std::move(handler);
  }

  const std::vector<Column>& columns() const { return columns_; }
  const std::vector<Entry>& entries() const { return entries_; }
  std::vector<ConnectionRow> Rows() const;

 private:
  bool Exists(int position) const { return position >= 1 && position <= RowCount(); }

  double width_ = kDefaultWidth;
  std::vector<Column> columns_;
  std::vector<Entry> entries_;
  std::optional<int> selected_;
  std::function<void(int)> itemClick_;
  std::function<void()> dblClick_;
};

}  // namespace velmora::window
