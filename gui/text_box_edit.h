#pragma once

#include <functional>

#include <QKeySequence>
#include <QLineEdit>

class QMenu;

namespace velmora::gui {

// The single-line box of both forms. It tells its owner each time it receives
// the focus from another control, keeps the selection made then even when the
// focus came with a mouse click, and can pass every typed character through a
// filter. The focus coming back from the box's own context menu, or from
// another window of the program, is no new focus: the caret and the selection
// stay where they were.
class TextBoxEdit : public QLineEdit {
  Q_OBJECT

 public:
  // Takes a typed character (a code point) and returns the one to let into
  // the box, or 0 to discard it.
  using KeyFilter = std::function<int(int)>;

  explicit TextBoxEdit(QWidget* parent = nullptr);

  // Only characters typed on the keyboard reach the filter: pasted or
  // programmatically set text does not, nor do the keys that belong to the
  // window (Tab, Return, Escape) or only edit (Delete). A Ctrl+letter reaches
  // it as its control character (Ctrl+V as 22) and does its work (paste...)
  // only when the filter lets that character through; the context menu shows
  // such a shortcut beside its entry only then. The filter is asked, with no
  // key typed, each time the menu opens, so it must not act on what it sees.
  void setKeyFilter(KeyFilter filter);

  // Gives this box the focus; the owner has handled focusReceived when this
  // returns. Qt sends no focus event to a box that has the focus already, or
  // while its window is not the active one (it only remembers the request),
  // so then the signal is emitted here.
  void takeFocus();

 signals:
  void focusReceived();

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void RestoreHeldSelection();
  void TypeFiltered(QKeyEvent& event);
  void DressContextMenu(QMenu& menu) const;
  bool ShortcutWorks(const QKeySequence& shortcut) const;

  KeyFilter keyFilter_;
  // The focus left for a popup or another window, and comes back to this box
  // alone: the box's own menu, a message box, the edit dialog.
  bool focusAway_ = false;
  // The selection made on a focus that came with a left click; the click
  // itself would otherwise move the cursor and drop it.
  bool holdSelection_ = false;
  int heldStart_ = 0;
  int heldLength_ = 0;
};

}  // namespace velmora::gui
