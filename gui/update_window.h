#pragma once

#include <QDialog>
#include <memory>

#include "window/controls.h"
#include "window/frmUpdate.h"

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

  // Runs the logic's Load, then the dialog's own event loop until it closes.
  void ShowModal(window::frmUpdate& logic) override;
  void Close() override;

 protected:
  // Escape and the close box of the frame: the logic's Form_Close, then close.
  void reject() override;

 private:
  struct Controls;

  void DressForm();
  void ConnectEvents();

  std::unique_ptr<Ui::frmUpdate> ui_;
  std::unique_ptr<Controls> controls_;
  // The logic of the current showing; set only inside ShowModal.
  window::frmUpdate* logic_ = nullptr;
};

}  // namespace velmora::gui
