#include "gui/update_window.h"

#include <utility>

#include "gui/pictures.h"
#include "gui/qtoolbar_adapter.h"
#include "gui/text_box_edit_adapter.h"
#include "gui/toolbar_setup.h"
#include "gui/window_frame.h"
#include "ui_frmUpdate.h"

namespace velmora::gui {

// The adapters, each over one widget of the form.
struct UpdateWindow::Controls {
  explicit Controls(Ui::frmUpdate& ui)
      : txtServer(*ui.txtServer),
        txtAddress(*ui.txtAddress),
        txtPort(*ui.txtPort),
        toolbar(*ui.Toolbar) {}

  TextBoxEditAdapter txtServer;
  TextBoxEditAdapter txtAddress;
  TextBoxEditAdapter txtPort;
  QToolBarAdapter toolbar;
};

UpdateWindow::UpdateWindow(QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::frmUpdate>()) {
  ui_->setupUi(this);
  DressForm();
  controls_ = std::make_unique<Controls>(*ui_);
}

UpdateWindow::~UpdateWindow() = default;

void UpdateWindow::DressForm() {
  FixWindowFrame(*this, Qt::Dialog);
  CentreOnOwnerOnceFramed(*this);
  setWindowIcon(PictureIcon(Picture::kUpdateForm));
  ui_->Image1->setPixmap(PicturePixmap(Picture::kConnection, 32));
  ui_->Label1->adjustSize();
  ui_->Label2->adjustSize();
  ui_->Label3->adjustSize();
  DressSaveCancelToolbar(*ui_->Toolbar);
  // The toolbar buttons exist only now; they follow the boxes.
  setTabOrder(ui_->txtPort, ToolbarButton(*ui_->Toolbar, 1));
  setTabOrder(ToolbarButton(*ui_->Toolbar, 1), ToolbarButton(*ui_->Toolbar, 2));
}

window::TextBox& UpdateWindow::txtServer() { return controls_->txtServer; }
window::TextBox& UpdateWindow::txtAddress() { return controls_->txtAddress; }
window::TextBox& UpdateWindow::txtPort() { return controls_->txtPort; }
window::Toolbar& UpdateWindow::toolbar() { return controls_->toolbar; }

void UpdateWindow::ShowModal() {
  showing_ = true;
  if (load_) load_();
  // The box's GotFocus selects its text once the dialog is up and active.
  ui_->txtServer->setFocus(Qt::OtherFocusReason);
  exec();
  showing_ = false;
}

void UpdateWindow::Close() { done(QDialog::Accepted); }

void UpdateWindow::SetLoadHandler(std::function<void()> handler) { load_ = std::move(handler); }

void UpdateWindow::SetCloseHandler(std::function<void()> handler) {
  frameClose_ = std::move(handler);
}

void UpdateWindow::reject() {
  if (showing_ && frameClose_) frameClose_();
  if (isVisible()) QDialog::reject();
}

}  // namespace velmora::gui
