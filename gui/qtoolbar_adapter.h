#pragma once

#include <functional>
#include <vector>

#include <QAction>
#include <QMetaObject>
#include <QToolBar>

#include "window/controls.h"

namespace velmora::gui {

// Adapts a QToolBar to the window logic's Toolbar: button n is the bar's
// n-th action, and the bar's actions are all in place when this is built, as
// a form's are after setupUi. An action's triggered raises ButtonClick with
// its number (a disabled action triggers nothing).
class QToolBarAdapter final : public window::Toolbar {
 public:
  explicit QToolBarAdapter(QToolBar& bar);
  ~QToolBarAdapter() override;
  QToolBarAdapter(const QToolBarAdapter&) = delete;
  QToolBarAdapter& operator=(const QToolBarAdapter&) = delete;

  int ButtonCount() const override;
  bool ButtonEnabled(int index) const override;
  // Numbers outside 1..ButtonCount() are ignored.
  void SetButtonEnabled(int index, bool enabled) override;
  void SetButtonClickHandler(std::function<void(int index)> handler) override;

 private:
  QAction* Button(int index) const;

  QToolBar& bar_;
  std::function<void(int)> buttonClick_;
  std::vector<QMetaObject::Connection> connections_;
};

}  // namespace velmora::gui
