#pragma once

#include <functional>
#include <memory>

#include <QDialog>

#include "window/controls.h"

namespace Ui {
class frmUpdate;
}

namespace velmora::gui {

// The edit dialog: the form frmUpdate.ui with the Qt controls behind the
// interface the logic frmUpdate is written against. Built afresh for every
// showing, modal over its owner and centred on it.
class UpdateWindow final : public QDialog, public window::UpdateView {
  Q_OBJECT

 public:
  explicit UpdateWindow(QWidget* owner);
  ~UpdateWindow() override;

  window::TextBox& txtServer() override;
  window::TextBox& txtAddress() override;
  window::TextBox& txtPort() override;
  window::Toolbar& toolbar() override;

  // Raises Load, then runs the dialog's own event loop until it closes.
  void ShowModal() override;
  void Close() override;
  void SetLoadHandler(std::function<void()> handler) override;
  void SetCloseHandler(std::function<void()> handler) override;

 protected:
  // Escape and the close box of the frame: raises Close, then closes.
  void reject() override;

 private:
  struct Controls;

  void DressForm();

  std::unique_ptr<Ui::frmUpdate> ui_;
  std::unique_ptr<Controls> controls_;
  std::function<void()> load_;
  std::function<void()> frameClose_;
  // Inside ShowModal; the frame's close reaches the logic only then.
  bool showing_ = false;
};

}  // namespace velmora::gui
