#pragma once

#include <optional>

#include <QTreeWidget>

namespace velmora::gui {

// The report list of the main window: rows of texts under column headers, one
// selected row at most, never sorted and never edited in place.
class ListViewWidget : public QTreeWidget {
  Q_OBJECT

 public:
  explicit ListViewWidget(QWidget* parent = nullptr);

  // Position (from 1) of the selected row; nullopt when none is.
  std::optional<int> selectedPosition() const;

 signals:
  // The operator selected the row at `position` (from 1): by a click on it
  // with any button, by dragging onto it, or by moving the selection with
  // the keyboard. Rows selected by the program (Select) are not reported.
  void rowClicked(int position);
  // A double click anywhere in the list.
  void listDoubleClicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Emits rowClicked when the selection now rests on a row other than
  // `before`; tells whether it did.
  bool ReportMovedSelection(std::optional<int> before);

  // The current press has reported its row already.
  bool reportedInPress_ = false;
};

}  // namespace velmora::gui
