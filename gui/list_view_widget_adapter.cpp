#include "gui/list_view_widget_adapter.h"

#include <cmath>
#include <memory>
#include <utility>

#include <QHeaderView>
#include <QObject>

#include "gui/text_conversion.h"

namespace velmora::gui {
namespace {

constexpr int kKeyRole = Qt::UserRole;

void WriteTexts(QTreeWidgetItem& item, const window::ConnectionRow& row) {
  item.setText(0, ToQString(row.type));
  item.setText(1, ToQString(row.connectionName));
  item.setText(2, ToQString(row.server));
  item.setText(3, ToQString(row.address));
  item.setText(4, ToQString(row.port));
}

}  // namespace

ListViewWidgetAdapter::ListViewWidgetAdapter(ListViewWidget& list)
    : list_(list),
      clickConnection_(QObject::connect(&list, &ListViewWidget::rowClicked, &list,
                                        [this](int position) {
                                          if (itemClick_) itemClick_(position);
                                        })),
      doubleClickConnection_(
          QObject::connect(&list, &ListViewWidget::listDoubleClicked, &list, [this] {
            if (dblClick_) dblClick_();
          })) {}

// The widget outlives its adapter; its signals must not reach a handler that is gone.
ListViewWidgetAdapter::~ListViewWidgetAdapter() {
  QObject::disconnect(clickConnection_);
  QObject::disconnect(doubleClickConnection_);
}

double ListViewWidgetAdapter::Width() const { return list_.width() * kTwipsPerPixel; }

void ListViewWidgetAdapter::AddColumn(const std::string& caption, double width) {
  const int column = list_.columnCount();
  list_.setColumnCount(column + 1);
  list_.headerItem()->setText(column, ToQString(caption));
  list_.setColumnWidth(column, static_cast<int>(std::lround(width / kTwipsPerPixel)));
}

void ListViewWidgetAdapter::Clear() { list_.clear(); }

void ListViewWidgetAdapter::AddRow(const std::string& key, const window::ConnectionRow& row) {
  auto item = std::make_unique<QTreeWidgetItem>();
  item->setData(0, kKeyRole, ToQString(key));
  WriteTexts(*item, row);
  list_.addTopLevelItem(item.release());  // the list owns its rows
}

int ListViewWidgetAdapter::RowCount() const { return list_.topLevelItemCount(); }

window::ConnectionRow ListViewWidgetAdapter::Row(int position) const {
  const QTreeWidgetItem* item = Item(position);
  if (item == nullptr) return {};
  return {ToUtf8(item->text(0)), ToUtf8(item->text(1)), ToUtf8(item->text(2)),
          ToUtf8(item->text(3)), ToUtf8(item->text(4))};
}

void ListViewWidgetAdapter::SetRow(int position, const window::ConnectionRow& row) {
  if (QTreeWidgetItem* item = Item(position)) WriteTexts(*item, row);
}

std::string ListViewWidgetAdapter::Key(int position) const {
  const QTreeWidgetItem* item = Item(position);
  return item == nullptr ? std::string() : ToUtf8(item->data(0, kKeyRole).toString());
}

std::optional<int> ListViewWidgetAdapter::SelectedPosition() const {
  return list_.selectedPosition();
}

void ListViewWidgetAdapter::Select(int position) {
  QTreeWidgetItem* item = Item(position);
  if (item == nullptr) return;
  list_.setCurrentItem(item, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  list_.scrollToItem(item);
}

void ListViewWidgetAdapter::SetItemClickHandler(std::function<void(int position)> handler) {
  itemClick_ = std::move(handler);
}

void ListViewWidgetAdapter::SetDblClickHandler(std::function<void()> handler) {
  dblClick_ = std::move(handler);
}

QTreeWidgetItem* ListViewWidgetAdapter::Item(int position) const {
  if (position < 1 || position > list_.topLevelItemCount()) return nullptr;
  return list_.topLevelItem(position - 1);
}

}  // namespace velmora::gui
