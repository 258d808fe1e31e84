#include "gui/list_view_widget.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace velmora::gui {

ListViewWidget::ListViewWidget(QWidget* parent) : QTreeWidget(parent) {
  // Columns are added by the window's Load; the list starts without any.
  setColumnCount(0);
  connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
    // A Ctrl+click can clear the selection; only a click that leaves its row
    // selected counts.
    if (item != nullptr && item->isSelected()) emit rowClicked(indexOfTopLevelItem(item) + 1);
  });
}

std::optional<int> ListViewWidget::selectedPosition() const {
  const QList<QTreeWidgetItem*> selected = selectedItems();
  if (selected.isEmpty()) return std::nullopt;
  return indexOfTopLevelItem(selected.front()) + 1;
}

void ListViewWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  QTreeWidget::mouseDoubleClickEvent(event);
  if (event->button() == Qt::LeftButton) emit listDoubleClicked();
}

void ListViewWidget::keyPressEvent(QKeyEvent* event) {
  const std::optional<int> before = selectedPosition();
  QTreeWidget::keyPressEvent(event);
  const std::optional<int> after = selectedPosition();
  if (after && after != before) emit rowClicked(*after);
}

}  // namespace velmora::gui
