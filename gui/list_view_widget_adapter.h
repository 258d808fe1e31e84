#pragma once

#include <functional>
#include <optional>
#include <string>

#include <QMetaObject>

#include "gui/list_view_widget.h"
#include "window/controls.h"

namespace velmora::gui {

// Adapts a ListViewWidget to the window logic's ListView. Widths
// are in twips, 15 to a pixel. Column 0 shows the row's text, columns 1 to 4
// its sub-items; the key rides on column 0. The widget's rowClicked raises
// ItemClick, its listDoubleClicked DblClick.
class ListViewWidgetAdapter final : public window::ListView {
 public:
  static constexpr double kTwipsPerPixel = 15.0;

  explicit ListViewWidgetAdapter(ListViewWidget& list);
  ~ListViewWidgetAdapter() override;
  ListViewWidgetAdapter(const ListViewWidgetAdapter&) = delete;
  ListViewWidgetAdapter& operator=(const ListViewWidgetAdapter&) = delete;

  double Width() const override;
  void AddColumn(const std::string& caption, double width) override;
  void Clear() override;
  void AddRow(const std::string& key, const window::ConnectionRow& row) override;
  int RowCount() const override;
  // Positions outside 1..RowCount() give an empty row and an empty key;
  // SetRow and Select ignore them.
  window::ConnectionRow Row(int position) const override;
  void SetRow(int position, const window::ConnectionRow& row) override;
  std::string Key(int position) const override;
  std::optional<int> SelectedPosition() const override;
  void Select(int position) override;
  void SetItemClickHandler(std::function<void(int position)> handler) override;
  void SetDblClickHandler(std::function<void()> handler) override;

 private:
  QTreeWidgetItem* Item(int position) const;

  ListViewWidget& list_;
  std::function<void(int)> itemClick_;
  std::function<void()> dblClick_;
  QMetaObject::Connection clickConnection_;
  QMetaObject::Connection doubleClickConnection_;
};

}  // namespace velmora::gui
