#pragma once

#include <QAction>
#include <QToolBar>
#include <functional>

#include "window/controls.h"

namespace velmora::gui {

// A toolbar of the window logic served by a QToolBar: button n is the bar's
// n-th action, and the bar's actions are all in place when this is built, as
// a form's are after setupUi. A click on a button reports its number.
class QtToolbar final : public window::Toolbar {
 public:
  QtToolbar(QToolBar& bar, const std::function<void(int index)>& onButtonClick);

  int ButtonCount() const override;
  bool ButtonEnabled(int index) const override;
  // Numbers outside 1..ButtonCount() are ignored.
  void SetButtonEnabled(int index, bool enabled) override;

 private:
  QAction* Button(int index) const;

  QToolBar& bar_;
};

}  // namespace velmora::gui
