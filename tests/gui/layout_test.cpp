// Both forms against the layout tables: every control with its kind, frame,
// text, geometry (pixels, 15 twips each), tab order, start state and settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QtTest/QTest>

#include "gui/application_setup.h"
#include "gui/image_list.h"
#include "gui/list_view_widget.h"
#include "gui/main_window.h"
#include "gui/pictures.h"
#include "gui/scripted_dialogs.h"
#include "gui/text_box_edit.h"
#include "gui/toolbar_setup.h"
#include "gui/update_window.h"
#include "gui_fixture.h"
#include "store/file_key.h"
#include "tests/support/test_key.h"
#include "window/texts.h"

namespace velmora::gui::testing {
namespace {

// Keeps the expected look of both forms in constant tables and compares the built windows with
// them. The fixture makes a main window and an update window for each test; widgets are found by
// object name, and Kind selects which widget class and properties a table row demands. Toolbar
// buttons are addressed as bar name and number, a notation that one helper produces from the focus
// chain and another resolves back to a widget. The tests for centring and for toolbar buttons show
// the form first, because they depend on its final position, layout and visibility; the others
// read windows that are not shown.
enum class Kind {
  kFrame,
  kLabel,
  kAutoSizeLabel,
  kPicture,
  kPictureButton,
  kTextBox,
  kPasswordBox,
  kToolbar,
  kList
};

// One row of a form's table. The geometry is x, y, width and height, counted from the top left
// corner of the parent and not of the window.
struct ExpectedControl {
  const char* name;
  Kind kind;
  const char* frame;  // the parent: a frame or the window itself
  const char* text;
  QRect geometry;  // for an AutoSizeLabel only its position counts
};

// Names are unique within a form but not across the two: both have a Frame1, an Image1 and a
// Toolbar, so a lookup has to start from the right form. Positions add up through the frames:
// txtUsuario at 105, 21 in Frame2, which is at 3, 60, stands at 108, 81 in the window.
const std::vector<ExpectedControl> kMainControls{
    {"Frame1", Kind::kFrame, "frmMain", "Ruta de Trabajo", {3, 6, 487, 49}},
    {"lblPath", Kind::kLabel, "Frame1", "Ruta de trabjo del QOR", {9, 21, 430, 16}},
    {"cmdExaminar", Kind::kPictureButton, "Frame1", "", {447, 15, 34, 28}},
    {"Frame2", Kind::kFrame, "frmMain", "Usuario de Correo", {3, 60, 241, 76}},
    {"Image1", Kind::kPicture, "Frame2", "", {12, 24, 32, 32}},
    {"Label1", Kind::kLabel, "Frame2", "Usuario : ", {54, 21, 49, 16}},
    {"Label2", Kind::kLabel, "Frame2", "Clave    : ", {54, 48, 43, 13}},
    {"txtUsuario", Kind::kTextBox, "Frame2", "", {105, 21, 121, 19}},
    {"txtClave", Kind::kPasswordBox, "Frame2", "", {105, 45, 121, 19}},
    {"Frame3", Kind::kFrame, "frmMain", "Cuenta de Acceso Via RAS", {249, 60, 241, 76}},
    {"Image2", Kind::kPicture, "Frame3", "", {12, 24, 32, 32}},
    {"Label4", Kind::kLabel, "Frame3", "Usuario : ", {54, 21, 49, 16}},
    {"Label3", Kind::kLabel, "Frame3", "Clave    : ", {54, 48, 43, 13}},
    {"txtUsuarioRAS", Kind::kTextBox, "Frame3", "", {102, 21, 121, 19}},
    {"txtClaveRAS", Kind::kPasswordBox, "Frame3", "", {102, 45, 121, 19}},
    {"Frame4", Kind::kFrame, "frmMain", "Usuario MailQor", {3, 141, 241, 73}},
    {"Image3", Kind::kPicture, "Frame4", "", {12, 18, 32, 32}},
    {"Label5", Kind::kAutoSizeLabel, "Frame4", "Usuario : ", {54, 21, 45, 13}},
    {"txtUsuarioMailqor", Kind::kTextBox, "Frame4", "", {105, 18, 121, 19}},
    {"lblMsg", Kind::kLabel, "Frame4", "", {9, 51, 217, 13}},
    {"Frame6", Kind::kFrame, "frmMain", "", {249, 141, 241, 73}},
    {"Toolbar", Kind::kToolbar, "Frame6", "", {27, 24, 187, 38}},
    {"Frame5", Kind::kFrame, "frmMain", "Configuraciones de Transmisión", {3, 219, 487, 223}},
    {"ToolbarList", Kind::kToolbar, "Frame5", "", {12, 18, 136, 36}},
    {"ListView", Kind::kList, "Frame5", "", {9, 60, 469, 154}},
};

// The last frame has an empty title here, as Frame6 has in the main window, and its toolbar has
// the same size, 187 by 38, in both.
const std::vector<ExpectedControl> kUpdateControls{
    {"Frame1", Kind::kFrame, "frmUpdate", "Datos de la Configuración", {3, 6, 301, 115}},
    {"Image1", Kind::kPicture, "Frame1", "", {9, 39, 32, 32}},
    {"Label1", Kind::kAutoSizeLabel, "Frame1", "Servidor : ", {45, 24, 48, 13}},
    {"Label2", Kind::kAutoSizeLabel, "Frame1", "Dirección : ", {45, 51, 54, 13}},
    {"Label3", Kind::kAutoSizeLabel, "Frame1", "Puerto : ", {45, 75, 40, 13}},
    {"txtServer", Kind::kTextBox, "Frame1", "", {99, 21, 193, 19}},
    {"txtAddress", Kind::kTextBox, "Frame1", "", {99, 51, 193, 19}},
    {"txtPort", Kind::kTextBox, "Frame1", "", {99, 78, 103, 19}},
    {"Frame6", Kind::kFrame, "frmUpdate", "", {3, 126, 298, 61}},
    {"Toolbar", Kind::kToolbar, "Frame6", "", {105, 15, 187, 38}},
};

// Focusable controls in Tab order; toolbar buttons as "<toolbar>:<number>".
const QStringList kMainTabOrder{"txtUsuario",    "txtClave",          "txtClaveRAS",
                                "txtUsuarioRAS", "txtUsuarioMailqor", "ListView",
                                "Toolbar:1",     "Toolbar:2",         "cmdExaminar",
                                "ToolbarList:1", "ToolbarList:2",     "ToolbarList:3"};
const QStringList kUpdateTabOrder{"txtServer", "txtAddress", "txtPort", "Toolbar:1", "Toolbar:2"};

struct ExpectedAccessibleName {
  const char* control;  // as in the tab order lists
  const char* name;
};

// Three frames have a box labelled "Usuario", so the name of such a box starts with the title of
// its frame; the label alone would not tell them apart.
const std::vector<ExpectedAccessibleName> kMainAccessibleNames{
    {"txtUsuario", "Usuario de Correo: Usuario"},
    {"txtClave", "Usuario de Correo: Clave"},
    {"txtUsuarioRAS", "Cuenta de Acceso Via RAS: Usuario"},
    {"txtClaveRAS", "Cuenta de Acceso Via RAS: Clave"},
    {"txtUsuarioMailqor", "Usuario MailQor: Usuario"},
    {"ListView", "Configuraciones de Transmisión"},
    {"Toolbar", "Grabar o cancelar los cambios"},
    {"ToolbarList", "Editar y ordenar las configuraciones de transmisión"},
    {"cmdExaminar", "Examinar"},
    {"Toolbar:1", "Grabar"},
    {"Toolbar:2", "Cancelar"},
    {"ToolbarList:1", "Editar"},
    {"ToolbarList:2", "Subir"},
    {"ToolbarList:3", "Bajar"},
};
// Each label occurs once on this form, so the boxes need no frame title in their names.
const std::vector<ExpectedAccessibleName> kUpdateAccessibleNames{
    {"txtServer", "Servidor"}, {"txtAddress", "Dirección"},
    {"txtPort", "Puerto"},     {"Toolbar", "Grabar o cancelar los cambios de la configuración"},
    {"Toolbar:1", "Grabar"},   {"Toolbar:2", "Cancelar"},
};

struct ExpectedButton {
  const char* caption;
  const char* toolTip;  // empty: none is shown
  // Independent of the button's position: Cancelar is the second button of its bar but shows image
  // 3.
  int image;            // number in the toolbar's image list
  bool enabledAtStart;
};

struct ExpectedToolbar {
  const char* form;
  const char* name;
  Qt::ToolButtonStyle style;
  // A function and not a finished list: the table is built before main creates the QApplication,
  // which pixmaps need, so the test calls it later.
  ImageList (*images)();
  // One size for all the buttons of a bar. Two of 92 pixels take 184 of the 187 that Toolbar is
  // wide; three of 42 take 126 of the 136 of ToolbarList.
  QSize buttonSize;
  std::vector<ExpectedButton> buttons;
};

// The start states differ between the forms: Grabar is disabled on the main window but enabled on
// the update dialog, while Cancelar is enabled on both. The three list buttons start disabled.
const std::vector<ExpectedToolbar> kToolbars{
    {"frmMain",
     "Toolbar",
     Qt::ToolButtonTextBesideIcon,
     ToolbarImages,
     {92, 38},
     {{"&Grabar", "", 1, false}, {"&Cancelar", "", 3, true}}},
    {"frmMain",
     "ToolbarList",
     Qt::ToolButtonTextUnderIcon,
     ListToolbarImages,
     {42, 36},
     {{"&Editar", "Editar Configuración", 1, false},
      {"&Subir", "Subir Configuración", 2, false},
      {"&Bajar", "Bajar Configuración", 3, false}}},
    {"frmUpdate",
     "Toolbar",
     Qt::ToolButtonTextBesideIcon,
     ToolbarImages,
     {92, 38},
     {{"&Grabar", "", 1, true}, {"&Cancelar", "", 3, true}}},
};

struct ExpectedWindow {
  const char* form;
  const char* caption;
  // The size without the title bar and border, as QWidget::size gives it.
  QSize clientSize;
  Qt::WindowType type;
  // Sizes the icon must offer; further ones do not fail the test.
  std::vector<QSize> iconSizes;
};

// The main window leaves 5 pixels to the right of and below its last frame: Frame5 ends at 3 + 487
// = 490 of 495 across and at 219 + 223 = 442 of 447 down.
const std::vector<ExpectedWindow> kWindows{
    {"frmMain", "Configuración del QOR", {495, 447}, Qt::Window, {{32, 32}}},
    {"frmUpdate", "Modificar Configuración", {308, 194}, Qt::Dialog, {{16, 16}, {32, 32}}},
};

struct ExpectedPicture {
  Picture picture;
  std::vector<int> sizes;
};

const std::vector<ExpectedPicture> kPictures{
    {Picture::kProgram, {32}},        {Picture::kUpdateForm, {16, 32}},
    {Picture::kBrowse, {16, 32}},     {Picture::kMailUser, {16, 32, 48}},
    {Picture::kDialUp, {32}},         {Picture::kMailQorUser, {32}},
    {Picture::kConnection, {16, 32}},
};

// Names a toolbar button by its bar and the place of its action, counted from 1: the second action
// of Toolbar gives "Toolbar:2". Other widgets, including a child of a bar that belongs to none of
// its actions, give their object name.
QString ControlName(const QWidget& widget) {
  if (const auto* bar = qobject_cast<const QToolBar*>(widget.parentWidget())) {
    const QList<QAction*> actions = bar->actions();
    for (int i = 0; i < actions.size(); ++i) {
      if (bar->widgetForAction(actions[i]) == &widget) {
        return QStringLiteral("%1:%2").arg(bar->objectName()).arg(i + 1);
      }
    }
  }
  return widget.objectName();
}

QStringList TabOrder(QWidget& window) {
  QStringList order;
  // The focus chain is a ring that includes the window itself, so the walk starts after it and
  // ends on coming back to it. Labels and frames are in the ring too and are dropped by their
  // focus policy.
  for (QWidget* w = window.nextInFocusChain(); w != &window; w = w->nextInFocusChain()) {
    // Disabled controls keep their place; Qt skips them while they are disabled.
    if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus) {
      order << ControlName(*w);
    }
  }
  return order;
}

// The reverse of ControlName: "Toolbar:2" is split into the bar's name and a button number from 1,
// and a name without a colon is looked up as it is. Gives nullptr when there is no such bar or
// control.
QWidget* ControlByName(QWidget& window, const QString& name) {
  const QStringList parts = name.split(QLatin1Char(':'));
  if (parts.size() == 2) {
    const auto* bar = window.findChild<QToolBar*>(parts[0]);
    return bar == nullptr ? nullptr : ToolbarButton(*bar, parts[1].toInt());
  }
  return window.findChild<QWidget*>(name);
}

// The room a tool button's picture and caption take, with the button's frame,
// as the style lays them out (picture, 4 pixels, caption).
QSize PictureAndCaptionSize(const QToolButton& button) {
  const QFontMetrics metrics = button.fontMetrics();
  // Measured without the "&", which is not drawn as a character and would make the caption seem
  // wider.
  const QSize caption(metrics.horizontalAdvance(WithoutAccessMark(button.text())),
                      metrics.height());
  const QSize picture = button.iconSize();
  const int frame = 2 * button.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button);
  // Beside each other, the widths add up and the taller part sets the height. A picture 32 wide, a
  // caption 40 wide and a frame of 2 on each side need 32 + 4 + 40 + 4 = 80 pixels.
  if (button.toolButtonStyle() == Qt::ToolButtonTextBesideIcon) {
    return {picture.width() + 4 + caption.width() + frame,
            std::max(picture.height(), caption.height()) + frame};
  }
  // With the caption underneath it is the other way round: the wider part sets the width and the
  // heights add up.
  return {std::max(picture.width(), caption.width()) + frame,
          picture.height() + 4 + caption.height() + frame};
}

// Captions such as "Usuario : " end in a space that draws nothing, so it must not count against
// the label's width. Spaces inside the text stay, and a text of spaces alone becomes empty.
QString TrailingSpacesRemoved(QString text) {
  while (text.endsWith(QLatin1Char(' '))) text.chop(1);
  return text;
}

class LayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    main =
        std::make_unique<MainWindow>(store::FileKey::FromText(velmora::testing::kTestKey), dialogs);
    update = std::make_unique<UpdateWindow>(main.get());
  }

  // Any name but "frmMain" gives the update dialog. The cast gives both branches of the
  // conditional one common type.
  QWidget& Form(const char* name) {
    return std::string(name) == "frmMain" ? static_cast<QWidget&>(*main) : *update;
  }

  // A fatal assertion leaves only the function it stands in. A missing control therefore ends the
  // check of the whole table, while a control of the wrong class ends CheckKind alone and the loop
  // goes on with the next row.
  void CheckControls(QWidget& form, const std::vector<ExpectedControl>& table) {
    for (const ExpectedControl& want : table) {
      SCOPED_TRACE(want.name);
      QWidget* widget = Find<QWidget>(form, want.name);
      ASSERT_NE(widget, nullptr);
      ASSERT_NE(widget->parentWidget(), nullptr);
      EXPECT_EQ(widget->parentWidget()->objectName(), want.frame);
      // Holds for toolbars as well: the bar is enabled even where its buttons start disabled.
      EXPECT_TRUE(widget->isEnabled());
      // The size must equal the label's own size hint exactly, and the table's size within one
      // pixel: "Servidor : ", 48 wide in the table, passes from 47 to 49.
      if (want.kind == Kind::kAutoSizeLabel) {
        EXPECT_EQ(widget->pos(), want.geometry.topLeft());
        EXPECT_EQ(widget->size(), widget->sizeHint()) << "sizes itself to its text";
        // At the dialog font its text takes the size the form was laid out for.
        EXPECT_NEAR(widget->width(), want.geometry.width(), 1);
        EXPECT_NEAR(widget->height(), want.geometry.height(), 1);
      } else {
        EXPECT_EQ(widget->geometry(), want.geometry);
      }
      CheckKind(*widget, want);
    }
  }

  // Each case casts to the widget class its kind calls for and stops if that fails, because the
  // checks after it use the result. Kinds that share a case are told apart elsewhere: auto-size
  // labels in CheckControls, password boxes by their echo mode.
  static void CheckKind(QWidget& widget, const ExpectedControl& want) {
    const QString text = QString::fromUtf8(want.text);
    switch (want.kind) {
      case Kind::kFrame: {
        auto* frame = qobject_cast<QGroupBox*>(&widget);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->title(), text);
        EXPECT_EQ(frame->focusPolicy(), Qt::NoFocus);
        break;
      }
      case Kind::kLabel:
      case Kind::kAutoSizeLabel: {
        auto* label = qobject_cast<QLabel*>(&widget);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), text);
        EXPECT_FALSE(label->wordWrap());
        EXPECT_TRUE(label->alignment() & Qt::AlignLeft);
        break;
      }
      case Kind::kPicture: {
        auto* picture = qobject_cast<QLabel*>(&widget);
        ASSERT_NE(picture, nullptr);
        // The picture is shown by a QLabel too, so the empty text and the pixmap are what set it
        // apart from a caption.
        EXPECT_TRUE(picture->text().isEmpty());
        EXPECT_EQ(picture->pixmap().size(), QSize(32, 32));
        break;
      }
      case Kind::kPictureButton: {
        auto* button = qobject_cast<QPushButton*>(&widget);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->text().isEmpty());
        EXPECT_FALSE(button->icon().isNull());
        break;
      }
      case Kind::kTextBox:
      case Kind::kPasswordBox: {
        auto* box = qobject_cast<TextBoxEdit*>(&widget);
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->text().isEmpty());
        // This is the length QLineEdit starts with, so a box that had been given a limit would
        // show here.
        EXPECT_EQ(box->maxLength(), 32767) << "no limit of its own";
        EXPECT_EQ(box->echoMode(),
                  want.kind == Kind::kPasswordBox ? QLineEdit::Password : QLineEdit::Normal);
        break;
      }
      case Kind::kToolbar: {
        auto* bar = qobject_cast<QToolBar*>(&widget);
        ASSERT_NE(bar, nullptr);
        EXPECT_FALSE(bar->isMovable());
        EXPECT_FALSE(bar->isFloatable());
        break;
      }
      case Kind::kList:
        EXPECT_NE(qobject_cast<ListViewWidget*>(&widget), nullptr);
        break;
    }
  }

  // The order of these members matters: they are destroyed from last to first, so the update
  // window goes before the main window it was given, and the main window before the dialogs object
  // it was built with.
  ScriptedDialogs dialogs;
  std::unique_ptr<MainWindow> main;
  std::unique_ptr<UpdateWindow> update;
};

TEST_F(LayoutTest, MainWindowControlsMatchTheTable) { CheckControls(*main, kMainControls); }

TEST_F(LayoutTest, UpdateDialogControlsMatchTheTable) { CheckControls(*update, kUpdateControls); }

TEST_F(LayoutTest, TabOrderVisitsTheBoxesThenTheOtherControls) {
  EXPECT_EQ(TabOrder(*main), kMainTabOrder) << "RAS frame: password before user";
  EXPECT_EQ(TabOrder(*update), kUpdateTabOrder);
}

TEST_F(LayoutTest, WindowsHaveAFixedSingleBorderWithACloseBoxOnly) {
  for (const ExpectedWindow& want : kWindows) {
    SCOPED_TRACE(want.form);
    QWidget& form = Form(want.form);
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8(want.caption));
    EXPECT_EQ(form.size(), want.clientSize);
    EXPECT_EQ(form.minimumSize(), want.clientSize) << "cannot be resized";
    EXPECT_EQ(form.maximumSize(), want.clientSize) << "cannot be resized";
    const Qt::WindowFlags flags = form.windowFlags();
    // Qt::Dialog contains the bit of Qt::Window, so testing for that bit would pass for both
    // forms. The hints are masked off and the type is compared as a whole.
    EXPECT_EQ(flags & Qt::WindowType_Mask, want.type);
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::MSWindowsFixedSizeDialogHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    const QList<QSize> iconSizes = form.windowIcon().availableSizes();
    for (const QSize& size : want.iconSizes) EXPECT_TRUE(iconSizes.contains(size)) << size.width();
  }
}

TEST_F(LayoutTest, MainWindowOpensCentredOnTheScreen) {
  main->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
  // The frame is not known before the window is first shown: the client
  // area is what is centred, within a pixel of rounding.
  const QPoint offset = main->geometry().center() - main->screen()->availableGeometry().center();
  // One pixel of rounding across and one down add up to 2, so an offset of 1, -1 passes and one of
  // 2, 1 fails.
  EXPECT_LE(offset.manhattanLength(), 2);
}

TEST_F(LayoutTest, ToolbarsHoldTheirNumberedButtons) {
  for (const ExpectedToolbar& want : kToolbars) {
    SCOPED_TRACE(std::string(want.form) + "." + want.name);
    QWidget& form = Form(want.form);
    form.show();
    // The layout gives the buttons their final size and place, and isVisible is true only inside a
    // shown window.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    auto* bar = Find<QToolBar>(form, want.name);
    ASSERT_NE(bar, nullptr);
    const ImageList images = want.images();
    EXPECT_EQ(bar->toolButtonStyle(), want.style);
    EXPECT_EQ(bar->iconSize(), images.imageSize());
    // Fatal, because the loop below asks for buttons by number up to the table's count.
    ASSERT_EQ(bar->actions().size(), static_cast<qsizetype>(want.buttons.size()));
    for (std::size_t i = 0; i < want.buttons.size(); ++i) {
      const ExpectedButton& expected = want.buttons[i];
      SCOPED_TRACE(expected.caption);
      // The table counts from 0, toolbar buttons from 1.
      auto* button = qobject_cast<QToolButton*>(ToolbarButton(*bar, static_cast<int>(i) + 1));
      ASSERT_NE(button, nullptr);
      // The caption keeps its "&": the access letter is underlined and works with Alt.
      EXPECT_EQ(button->text(), QString::fromUtf8(expected.caption));
      EXPECT_FALSE(button->isCheckable());
      EXPECT_EQ(button->isEnabled(), expected.enabledAtStart);
      EXPECT_EQ(button->size(), want.buttonSize);
      // A QToolBar hides the buttons that do not fit and offers them behind an extension button.
      EXPECT_TRUE(button->isVisible()) << "the bar is wide enough for every button";
      EXPECT_TRUE(bar->rect().contains(button->geometry()));
      // QIcon has no equality operator, so the drawn pixels are compared at the list's image size.
      // Both pixmaps are asked for in the normal mode, so a disabled button compares like an
      // enabled one.
      EXPECT_EQ(button->icon().pixmap(images.imageSize()).toImage(),
                images.image(expected.image).pixmap(images.imageSize()).toImage());

      // Sent straight to the button, which spares the test the delay of a real hover.
      QHelpEvent hover(QEvent::ToolTip, button->rect().center(),
                       button->mapToGlobal(button->rect().center()));
      QApplication::sendEvent(button, &hover);
      // No visible tip counts as an empty text, which is what the table holds for Grabar and
      // Cancelar.
      EXPECT_EQ(QToolTip::isVisible() ? QToolTip::text() : QString(),
                QString::fromUtf8(expected.toolTip));
      QToolTip::hideText();
    }
    form.hide();
  }
}

TEST_F(LayoutTest, BothSaveCancelToolbarsShowTheSamePictures) {
  const auto* mainBar = Find<QToolBar>(*main, "Toolbar");
  const auto* updateBar = Find<QToolBar>(*update, "Toolbar");
  ASSERT_NE(mainBar, nullptr);
  ASSERT_NE(updateBar, nullptr);
  const auto picture = [](const QToolBar& bar, int number) {
    // The number counts from 1, the list of actions from 0.
    return bar.actions().at(number - 1)->icon().pixmap(32, 32).toImage();
  };
  EXPECT_EQ(picture(*mainBar, 1), picture(*updateBar, 1));
  EXPECT_EQ(picture(*mainBar, 2), picture(*updateBar, 2));
  // Guards the two checks above, which would also pass if all the pictures were the same or empty.
  EXPECT_NE(picture(*mainBar, 1), picture(*mainBar, 2));
}

TEST_F(LayoutTest, PicturesComeInEverySizeTheyAreGivenIn) {
  for (const ExpectedPicture& want : kPictures) {
    SCOPED_TRACE(static_cast<int>(want.picture));
    const QList<QSize> sizes = PictureIcon(want.picture).availableSizes();
    for (const int size : want.sizes) EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
  }
}

TEST_F(LayoutTest, ListIsAReportOfFiveColumnsAddedAtLoad) {
  auto* list = Find<ListViewWidget>(*main, "ListView");
  ASSERT_NE(list, nullptr);
  // W = 469 px = 7035 twips; W / 10, 4, 3.5, 5, 8, in pixels and rounded.
  const std::vector<std::pair<QString, int>> columns{
      {"Tipo", 47}, {"Conexión", 117}, {"Servidor", 134}, {"Dirección IP", 94}, {"Puerto", 59}};
  // The first width is 7035 / 10 = 703.5 twips, or 46.9 pixels, rounded to 47. Together the five
  // take 451 of the 469 pixels, and the last column is not stretched over the other 18.
  ASSERT_EQ(list->columnCount(), 5);
  const int margin = list->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, list->header());
  for (int column = 0; column < 5; ++column) {
    SCOPED_TRACE(columns[static_cast<std::size_t>(column)].first.toStdString());
    EXPECT_EQ(list->headerItem()->text(column), columns[static_cast<std::size_t>(column)].first);
    EXPECT_EQ(list->columnWidth(column), columns[static_cast<std::size_t>(column)].second);
    // The header keeps a margin on both sides of its text, hence twice the margin.
    EXPECT_LE(list->header()->fontMetrics().horizontalAdvance(list->headerItem()->text(column)) +
                  2 * margin,
              list->columnWidth(column))
        << "the caption fits its column";
  }
  EXPECT_EQ(list->topLevelItemCount(), 0);
  EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);
  EXPECT_EQ(list->selectionBehavior(), QAbstractItemView::SelectRows);
  EXPECT_EQ(list->editTriggers(), QAbstractItemView::NoEditTriggers);
  // With sorting on, the view would order the rows by itself instead of keeping them where they
  // are put.
  EXPECT_FALSE(list->isSortingEnabled());
  EXPECT_FALSE(list->rootIsDecorated());
  EXPECT_FALSE(list->header()->isHidden());
  EXPECT_FALSE(list->header()->stretchLastSection()) << "columns keep the widths given";
}

TEST_F(LayoutTest, WarningLineIsDarkBlueAndPasswordBoxesEchoStars) {
  auto* message = Find<QLabel>(*main, "lblMsg");
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->palette().color(QPalette::WindowText), QColor(0, 0, 192));
  for (const char* name : {"txtClave", "txtClaveRAS"}) {
    SCOPED_TRACE(name);
    auto* box = Find<TextBoxEdit>(*main, name);
    ASSERT_NE(box, nullptr);
    // The "ñ" takes two bytes in UTF-8 but is one character, so four stars show that characters
    // are echoed, not bytes. Only the displayed text is masked; text() still gives the real one.
    box->setText(QStringLiteral("añb1"));
    EXPECT_EQ(box->displayText(), QStringLiteral("****"));
    EXPECT_EQ(box->text(), QStringLiteral("añb1"));
  }
}

TEST_F(LayoutTest, EveryControlCarriesAnAccessibleName) {
  const std::pair<QWidget*, const std::vector<ExpectedAccessibleName>*> forms[] = {
      {main.get(), &kMainAccessibleNames}, {update.get(), &kUpdateAccessibleNames}};
  for (const auto& [form, table] : forms) {
    for (const ExpectedAccessibleName& want : *table) {
      SCOPED_TRACE(want.control);
      QWidget* widget = ControlByName(*form, QString::fromUtf8(want.control));
      ASSERT_NE(widget, nullptr);
      // Asks for what assistive tools receive, so it does not matter whether a name was set on the
      // widget or derived by Qt from its text.
      QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
      ASSERT_NE(accessible, nullptr);
      EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromUtf8(want.name));
    }
  }
}

TEST_F(LayoutTest, WindowsShowThemselvesAsAFrameAndADialog) {
  const std::pair<QWidget*, QAccessible::Role> forms[] = {{main.get(), QAccessible::Window},
                                                          {update.get(), QAccessible::Dialog}};
  for (const auto& [form, role] : forms) {
    SCOPED_TRACE(form->objectName().toStdString());
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(form);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), role);
    // The name has to follow the title bar, so a change of caption needs no second text.
    EXPECT_EQ(accessible->text(QAccessible::Name), form->windowTitle());
  }
}

// At the dialog font every caption fits its control, the warning line
// included, and no control covers the title of its frame.
TEST_F(LayoutTest, EveryTextFitsAndNoFrameTitleIsCovered) {
  // QFontInfo reports the font really in use, where QFont would only repeat the one asked for.
  // With a substitute face the widths measured below would say nothing about the intended one.
  EXPECT_EQ(QFontInfo(main->font()).family(), QString::fromLatin1(kDialogFaceName))
      << "the dialog face is not installed";
  // lblMsg is empty until a load finds the two users different.
  auto* warning = Find<QLabel>(*main, "lblMsg");
  ASSERT_NE(warning, nullptr);
  // Filled in by hand, so that the label loop below measures the warning against the room lblMsg
  // has.
  warning->setText(Q(window::texts::kUsersDifferWarning));
  for (QWidget* form : {static_cast<QWidget*>(main.get()), static_cast<QWidget*>(update.get())}) {
    // Labels that hold a picture are visited too; their empty text has width 0 and passes the
    // width check.
    for (QLabel* label : form->findChildren<QLabel*>()) {
      SCOPED_TRACE(label->objectName().toStdString());
      const QFontMetrics metrics(label->font());
      EXPECT_LE(metrics.horizontalAdvance(TrailingSpacesRemoved(label->text())),
                label->contentsRect().width())
          << label->text().toStdString();
      EXPECT_LE(metrics.height(), label->contentsRect().height());
    }
    for (TextBoxEdit* box : form->findChildren<TextBoxEdit*>()) {
      SCOPED_TRACE(box->objectName().toStdString());
      // Room for a line of text inside the box's frame and margins.
      QStyleOptionFrame option;
      option.initFrom(box);
      const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box);
      // With a frame width of 2, a box 19 pixels high leaves 15 for the line of text.
      EXPECT_LE(QFontMetrics(box->font()).height() + 2 * frame, box->height());
    }
    for (QGroupBox* frame : form->findChildren<QGroupBox*>()) {
      SCOPED_TRACE(frame->objectName().toStdString());
      QStyleOptionGroupBox option;
      option.initFrom(frame);
      // initFrom copies only the general widget state. The style works out the title's rectangle
      // from the option, so the title and the parts to lay out have to be set here.
      option.text = frame->title();
      option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
      const QRect title = frame->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                         QStyle::SC_GroupBoxLabel, frame);
      EXPECT_LE(frame->fontMetrics().horizontalAdvance(frame->title()), title.width());
      // Only direct children share the frame's coordinates with the title rectangle; the geometry
      // of a toolbar's buttons counts from the toolbar.
      for (QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        EXPECT_FALSE(child->geometry().intersects(title)) << child->objectName().toStdString();
      }
    }
    for (QToolBar* bar : form->findChildren<QToolBar*>()) {
      for (int number = 1; number <= bar->actions().size(); ++number) {
        SCOPED_TRACE(bar->objectName().toStdString() + ":" + std::to_string(number));
        const auto& button = *qobject_cast<QToolButton*>(ToolbarButton(*bar, number));
        // The buttons have sizes laid down in the toolbar table, so a longer caption or wider font
        // would be cut off instead of making the button grow.
        const QSize needed = PictureAndCaptionSize(button);
        EXPECT_LE(needed.width(), button.width());
        EXPECT_LE(needed.height(), button.height());
      }
    }
  }
}

}  // namespace
}  // namespace velmora::gui::testing
