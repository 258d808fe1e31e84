#include "gui/list_view_widget.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace velmora::gui {

ListViewWidget::ListViewWidget(QWidget* parent) : QTreeWidget(parent) {
  // Columns are added by the window's Load; the list starts without any.
  setColumnCount(0);
  connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
    // A click on the row that was selected already moves no selection, yet
    // is a click on it. A Ctrl+click can clear the selection; only a click
    // that leaves its row selected counts, and only once per press.
    if (item != nullptr && item->isSelected() && !reportedInPress_) {
      emit rowClicked(indexOfTopLevelItem(item) + 1);
    }
  });
}

std::optional<int> ListViewWidget::selectedPosition() const {
  const QList<QTreeWidgetItem*> selected = selectedItems();
  if (selected.isEmpty()) return std::nullopt;
  return indexOfTopLevelItem(selected.front()) + 1;
}

bool ListViewWidget::ReportMovedSelection(std::optional<int> before) {
  const std::optional<int> after = selectedPosition();
  if (!after || after == before) return false;
  emit rowClicked(*after);
  return true;
}

// Any button selects the row under the pointer (the right one too), and a
// drag with a button held moves the selection from row to row: each move is
// reported as it happens, so the buttons always follow the selected row.
void ListViewWidget::mousePressEvent(QMouseEvent* event) {
  const std::optional<int> before = selectedPosition();
  reportedInPress_ = false;
  QTreeWidget::mousePressEvent(event);
  reportedInPress_ = ReportMovedSelection(before);
}

void ListViewWidget::mouseMoveEvent(QMouseEvent* event) {
  const std::optional<int> before = selectedPosition();
  QTreeWidget::mouseMoveEvent(event);
  if (ReportMovedSelection(before)) reportedInPress_ = true;
}

void ListViewWidget::mouseReleaseEvent(QMouseEvent* event) {
  const std::optional<int> before = selectedPosition();
  QTreeWidget::mouseReleaseEvent(event);  // itemClicked, for a click on the selected row
  ReportMovedSelection(before);
  reportedInPress_ = false;
}

void ListViewWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  const std::optional<int> before = selectedPosition();
  QTreeWidget::mouseDoubleClickEvent(event);
  ReportMovedSelection(before);
  if (event->button() == Qt::LeftButton) emit listDoubleClicked();
}

void ListViewWidget::keyPressEvent(QKeyEvent* event) {
  const std::optional<int> before = selectedPosition();
  QTreeWidget::keyPressEvent(event);
  ReportMovedSelection(before);
}

}  // namespace velmora::gui
