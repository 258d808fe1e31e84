#include "gui/main_window.h"

#include <utility>

#include <QAccessible>
#include <QAccessibleWidget>

#include "gui/image_list.h"
#include "gui/list_view_widget_adapter.h"
#include "gui/pictures.h"
#include "gui/qlabel_adapter.h"
#include "gui/qpushbutton_adapter.h"
#include "gui/qtoolbar_adapter.h"
#include "gui/text_box_edit_adapter.h"
#include "gui/text_conversion.h"
#include "gui/toolbar_setup.h"
#include "gui/update_window.h"
#include "gui/window_frame.h"
#include "ui_frmMain.h"
#include "window/frmMain_events.h"

namespace velmora::gui {

// The adapters, each over one widget of the form.
struct MainWindow::Controls {
  explicit Controls(Ui::frmMain& ui)
      : lblPath(*ui.lblPath),
        lblMsg(*ui.lblMsg),
        txtUsuario(*ui.txtUsuario),
        txtClave(*ui.txtClave),
        txtUsuarioRAS(*ui.txtUsuarioRAS),
        txtClaveRAS(*ui.txtClaveRAS),
        txtUsuarioMailqor(*ui.txtUsuarioMailqor),
        cmdExaminar(*ui.cmdExaminar),
        toolbar(*ui.Toolbar),
        toolbarList(*ui.ToolbarList),
        listView(*ui.ListView) {}

  QLabelAdapter lblPath;
  QLabelAdapter lblMsg;
  TextBoxEditAdapter txtUsuario;
  TextBoxEditAdapter txtClave;
  TextBoxEditAdapter txtUsuarioRAS;
  TextBoxEditAdapter txtClaveRAS;
  TextBoxEditAdapter txtUsuarioMailqor;
  QPushButtonAdapter cmdExaminar;
  QToolBarAdapter toolbar;
  QToolBarAdapter toolbarList;
  ListViewWidgetAdapter listView;
};

namespace {

// A plain QWidget is shown to assistive technology as a client area (a
// "filler"); the main window is the program's frame window.
QAccessibleInterface* MainWindowAccessible(const QString& className, QObject* object) {
  if (className != QLatin1String(MainWindow::staticMetaObject.className())) return nullptr;
  return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
}

}  // namespace

MainWindow::MainWindow(store::FileKey key, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::frmMain>()), dialogs_(dialogs) {
  static const bool accessibleInstalled = [] {
    QAccessible::installFactory(MainWindowAccessible);
    return true;
  }();
  (void)accessibleInstalled;
  ui_->setupUi(this);
  DressForm();
  controls_ = std::make_unique<Controls>(*ui_);
  logic_ = std::make_unique<window::frmMain>(*this, std::move(key));
  window::AttachEvents(*this, *logic_);
  logic_->Form_Load();
  ui_->txtUsuario->setFocus(Qt::OtherFocusReason);
  CenterOnScreen(*this);
}

MainWindow::~MainWindow() = default;

void MainWindow::DressForm() {
  FixWindowFrame(*this, Qt::Window);
  setWindowIcon(PictureIcon(Picture::kProgram));

  ui_->cmdExaminar->setIcon(PictureIcon(Picture::kBrowse));
  ui_->Image1->setPixmap(PicturePixmap(Picture::kMailUser, 32));
  ui_->Image2->setPixmap(PicturePixmap(Picture::kDialUp, 32));
  ui_->Image3->setPixmap(PicturePixmap(Picture::kMailQorUser, 32));
  ui_->Label5->adjustSize();

  DressSaveCancelToolbar(*ui_->Toolbar);
  DressToolbar(*ui_->ToolbarList, ListToolbarImages(), {1, 2, 3}, QSize(42, 36),
               ToolTips::kFromForm);

  // The form's tab stops hold its own widgets; the toolbar buttons exist only
  // now and take their places: Toolbar after ListView, ToolbarList last.
  const QToolBar& bar = *ui_->Toolbar;
  const QToolBar& list = *ui_->ToolbarList;
  setTabOrder(ui_->ListView, ToolbarButton(bar, 1));
  setTabOrder(ToolbarButton(bar, 1), ToolbarButton(bar, 2));
  setTabOrder(ToolbarButton(bar, 2), ui_->cmdExaminar);
  setTabOrder(ui_->cmdExaminar, ToolbarButton(list, 1));
  setTabOrder(ToolbarButton(list, 1), ToolbarButton(list, 2));
  setTabOrder(ToolbarButton(list, 2), ToolbarButton(list, 3));
}

window::Label& MainWindow::lblPath() { return controls_->lblPath; }
window::Label& MainWindow::lblMsg() { return controls_->lblMsg; }
window::TextBox& MainWindow::txtUsuario() { return controls_->txtUsuario; }
window::TextBox& MainWindow::txtClave() { return controls_->txtClave; }
window::TextBox& MainWindow::txtUsuarioRAS() { return controls_->txtUsuarioRAS; }
window::TextBox& MainWindow::txtClaveRAS() { return controls_->txtClaveRAS; }
window::TextBox& MainWindow::txtUsuarioMailqor() { return controls_->txtUsuarioMailqor; }
window::CommandButton& MainWindow::cmdExaminar() { return controls_->cmdExaminar; }
window::Toolbar& MainWindow::toolbar() { return controls_->toolbar; }
window::Toolbar& MainWindow::toolbarList() { return controls_->toolbarList; }
window::ListView& MainWindow::listView() { return controls_->listView; }

window::MessageResult MainWindow::ShowMessage(const std::string& text, window::MessageIcon icon,
                                              window::MessageButtons buttons,
                                              const std::string& title) {
  return dialogs_.ShowMessage(*this, ToQString(text), icon, buttons, ToQString(title));
}

std::optional<std::string> MainWindow::ShowFolderBrowser(const std::string& prompt,
                                                         unsigned /*flags*/) {
  // The chooser offers file-system folders only, so the one option there is
  // (kBrowseReturnOnlyFsDirs) always holds.
  const std::optional<QString> chosen = dialogs_.BrowseForFolder(*this, ToQString(prompt));
  if (!chosen) return std::nullopt;
  return ToUtf8(*chosen);
}

std::unique_ptr<window::UpdateView> MainWindow::CreateUpdateView() {
  return std::make_unique<UpdateWindow>(this);
}

void MainWindow::EndProgram() { emit programEndRequested(); }

}  // namespace velmora::gui
