#include "gui/update_window.h"

#include <utility>

#include "gui/pictures.h"
#include "gui/qt_text_box.h"
#include "gui/qt_toolbar.h"
#include "gui/toolbar_setup.h"
#include "gui/window_frame.h"
#include "ui_frmUpdate.h"

namespace velmora::gui {

struct UpdateWindow::Controls {
  Controls(Ui::frmUpdate& ui, window::frmUpdate*& logic)
      : txtServer(*ui.txtServer),
        txtAddress(*ui.txtAddress),
        txtPort(*ui.txtPort),
        toolbar(*ui.Toolbar, [&logic](int index) {
          if (logic != nullptr) logic->Toolbar_ButtonClick(index);
        }) {}

  QtTextBox txtServer;
  QtTextBox txtAddress;
  QtTextBox txtPort;
  QtToolbar toolbar;
};

UpdateWindow::UpdateWindow(QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::frmUpdate>()) {
  ui_->setupUi(this);
  DressForm();
  controls_ = std::make_unique<Controls>(*ui_, logic_);
  ConnectEvents();
}

UpdateWindow::~UpdateWindow() = default;

void UpdateWindow::DressForm() {
  FixWindowFrame(*this, Qt::Dialog);
  setWindowIcon(PictureIcon(Picture::UpdateForm));
  ui_->Image1->setPixmap(PicturePixmap(Picture::Connection, 32));
  ui_->Label1->adjustSize();
  ui_->Label2->adjustSize();
  ui_->Label3->adjustSize();
  DressSaveCancelToolbar(*ui_->Toolbar);
  // The toolbar buttons exist only now; they follow the boxes.
  setTabOrder(ui_->txtPort, ToolbarButton(*ui_->Toolbar, 1));
  setTabOrder(ToolbarButton(*ui_->Toolbar, 1), ToolbarButton(*ui_->Toolbar, 2));
}

void UpdateWindow::ConnectEvents() {
  // Plain functions rather than member pointers: GCC 12 with UBSan
  // miscompiles a member-pointer call made inside such a slot.
  using FocusHandler = void (*)(window::frmUpdate&);
  const std::pair<TextBoxEdit*, FocusHandler> focusHandlers[] = {
      {ui_->txtServer, [](window::frmUpdate& logic) { logic.txtServer_GotFocus(); }},
      {ui_->txtAddress, [](window::frmUpdate& logic) { logic.txtAddress_GotFocus(); }},
      {ui_->txtPort, [](window::frmUpdate& logic) { logic.txtPort_GotFocus(); }},
  };
  for (const auto& [box, handler] : focusHandlers) {
    connect(box, &TextBoxEdit::focusReceived, this, [this, onFocus = handler] {
      if (logic_ != nullptr) onFocus(*logic_);
    });
  }
  ui_->txtPort->setKeyFilter([this](int character) {
    return logic_ != nullptr ? logic_->txtPort_KeyPress(character) : character;
  });
}

window::TextBox& UpdateWindow::txtServer() { return controls_->txtServer; }
window::TextBox& UpdateWindow::txtAddress() { return controls_->txtAddress; }
window::TextBox& UpdateWindow::txtPort() { return controls_->txtPort; }
window::Toolbar& UpdateWindow::toolbar() { return controls_->toolbar; }

void UpdateWindow::ShowModal(window::frmUpdate& logic) {
  logic_ = &logic;
  logic.Form_Load();
  // The box's GotFocus selects its text once the dialog is up and active.
  ui_->txtServer->setFocus(Qt::OtherFocusReason);
  exec();  // QDialog centres itself over its owner as it is shown
  logic_ = nullptr;
}

void UpdateWindow::Close() { done(QDialog::Accepted); }

void UpdateWindow::reject() {
  if (logic_ != nullptr) logic_->Form_Close();
  if (isVisible()) QDialog::reject();
}

}  // namespace velmora::gui
