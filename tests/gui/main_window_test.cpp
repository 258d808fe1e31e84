// The program end to end through its real widgets: mouse clicks and key
// presses on frmMain and frmUpdate, a real working directory enciphered by
// the cipher library, and the files on disk afterwards. Only the folder
// chooser and the message boxes are scripted.
#include "gui/main_window.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolBar>
#include <QtTest/QTest>

#include "gui/list_view_widget.h"
#include "gui/scripted_dialogs.h"
#include "gui/text_box_edit.h"
#include "gui/update_window.h"
#include "gui_fixture.h"
#include "plaintext.h"
#include "platform/settings.h"
#include "store/file_key.h"
#include "store/work_store.h"
#include "tests/support/file_contents.h"
#include "window/texts.h"
#include "work_dir.h"

namespace velmora::gui::testing {
namespace {

namespace fixtures = window::testing;
namespace texts = window::texts;
using window::MessageButtons;
using window::MessageIcon;

const fixtures::ParametersFields kParameters{"jperez", "clave1", "rasjp", "raspw"};
const std::vector<fixtures::ConnectionFields> kConnections{
    {1, "FTP", "Central", "srv1", "10.0.0.1", 21},
    {2, "POP3", "Correo", "srv2", "10.0.0.2", 110},
    {3, "SMTP", "Salida", "srv3", "10.0.0.3", 25},
};
const QStringList kRowA{"FTP  ", "Central", "srv1", "10.0.0.1", "21"};
const QStringList kRowB{"POP3 ", "Correo", "srv2", "10.0.0.2", "110"};
const QStringList kRowC{"SMTP ", "Salida", "srv3", "10.0.0.3", "25"};

// Grabar, Cancelar, then Editar, Subir, Bajar.
using ButtonStates = std::vector<bool>;

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.WriteParameters(fixtures::ParametersPlain(kParameters));
    dir.WriteConnections(fixtures::ConnectionsPlain(kConnections));
    dir.WriteConfigIni("JPEREZ");
    Open(store::FileKey::FromText(fixtures::kKey));
  }

  void Open(store::FileKey key) {
    window = std::make_unique<MainWindow>(std::move(key), dialogs);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    for (auto& [name, box] : boxes) {
      box = Find<TextBoxEdit>(*window, name.c_str());
      ASSERT_NE(box, nullptr) << name;
    }
    lblPath = Find<QLabel>(*window, "lblPath");
    lblMsg = Find<QLabel>(*window, "lblMsg");
    cmdExaminar = Find<QPushButton>(*window, "cmdExaminar");
    toolbar = Find<QToolBar>(*window, "Toolbar");
    toolbarList = Find<QToolBar>(*window, "ToolbarList");
    list = Find<ListViewWidget>(*window, "ListView");
    ASSERT_TRUE(lblPath && lblMsg && cmdExaminar && toolbar && toolbarList && list);
  }

  TextBoxEdit& Box(const char* name) { return *boxes.at(name); }

  // The operator picks `folder` in the chooser opened by cmdExaminar.
  void Choose(const std::string& folder) {
    dialogs.QueueFolder(Q(folder));
    QTest::mouseClick(cmdExaminar, Qt::LeftButton);
  }

  void LoadFixture() {
    Choose(dir.path());
    ASSERT_TRUE(dialogs.messages().empty()) << dialogs.messages().front().text.toStdString();
  }

  // Gives the box the focus with a click and types over what it selected.
  void TypeInto(QLineEdit& box, const QString& text) {
    QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, QPoint(box.width() / 2, 8));
    QTest::keyClicks(&box, text);
  }

  QStringList BoxTexts() {
    QStringList texts;
    for (const char* name :
         {"txtUsuario", "txtClave", "txtUsuarioRAS", "txtClaveRAS", "txtUsuarioMailqor"}) {
      texts << Box(name).text();
    }
    return texts;
  }

  std::vector<QStringList> Rows() const {
    std::vector<QStringList> rows;
    for (int position = 1; position <= list->topLevelItemCount(); ++position) {
      rows.push_back(RowTexts(*list, position));
    }
    return rows;
  }

  ButtonStates Buttons() const {
    ButtonStates states;
    for (const QToolBar* bar : {toolbar, toolbarList}) {
      for (const QAction* action : bar->actions()) states.push_back(action->isEnabled());
    }
    return states;
  }

  std::map<std::string, TextBoxEdit*> boxes{
      {"txtUsuario", nullptr},  {"txtClave", nullptr},          {"txtUsuarioRAS", nullptr},
      {"txtClaveRAS", nullptr}, {"txtUsuarioMailqor", nullptr},
  };
  QLabel* lblPath = nullptr;
  QLabel* lblMsg = nullptr;
  QPushButton* cmdExaminar = nullptr;
  QToolBar* toolbar = nullptr;
  QToolBar* toolbarList = nullptr;
  ListViewWidget* list = nullptr;

  fixtures::WorkDir dir;
  ScriptedDialogs dialogs;
  std::unique_ptr<MainWindow> window;
};

TEST_F(MainWindowTest, OpensWithNothingReadAndOnlyCancelarAndTheBrowserAvailable) {
  EXPECT_EQ(lblPath->text(), QStringLiteral("Ruta de trabjo del QOR"));
  EXPECT_TRUE(lblMsg->text().isEmpty());
  EXPECT_EQ(BoxTexts(), QStringList({"", "", "", "", ""}));
  EXPECT_EQ(list->topLevelItemCount(), 0);
  EXPECT_EQ(Buttons(), (ButtonStates{false, true, false, false, false}));
  EXPECT_TRUE(cmdExaminar->isEnabled());
  EXPECT_EQ(QApplication::focusWidget(), &Box("txtUsuario"));
}

TEST_F(MainWindowTest, ChoosingADirectoryShowsItsValuesWarningAndRows) {
  dir.WriteConfigIni("jperez2");
  Choose(dir.path());

  EXPECT_EQ(dialogs.folderPrompts(), std::vector<QString>{Q(texts::kBrowsePrompt)});
  EXPECT_TRUE(dialogs.messages().empty());
  EXPECT_EQ(lblPath->text(), Q(dir.path()));
  EXPECT_EQ(BoxTexts(), QStringList({"jperez", "clave1", "rasjp", "raspw", "jperez2"}));
  EXPECT_EQ(Box("txtClave").displayText(), QStringLiteral("******"));
  EXPECT_EQ(Box("txtClaveRAS").displayText(), QStringLiteral("*****"));
  EXPECT_EQ(lblMsg->text(), Q(texts::kUsersDifferWarning));
  EXPECT_EQ(Rows(), (std::vector<QStringList>{kRowA, kRowB, kRowC}));
  EXPECT_EQ(Buttons(), (ButtonStates{true, true, false, false, false}));
}

TEST_F(MainWindowTest, TypingReplacesTheWholeTextOfTheBoxJustEntered) {
  LoadFixture();
  TypeInto(Box("txtUsuario"), QStringLiteral("ana"));
  EXPECT_EQ(Box("txtUsuario").text(), QStringLiteral("ana"));

  QTest::keyClick(&Box("txtUsuario"), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), &Box("txtClave"));
  QTest::keyClicks(&Box("txtClave"), QStringLiteral("xyz"));
  EXPECT_EQ(Box("txtClave").text(), QStringLiteral("xyz"));
  EXPECT_EQ(Box("txtClave").displayText(), QStringLiteral("***"));
}

// The GotFocus of every box, and the port's key filter only on txtPort: the
// widgets reach the logic through the handlers AttachEvents gave them.
TEST_F(MainWindowTest, EveryBoxSelectsItsOwnTextOnAClickAndOnlyThePortFiltersTyping) {
  LoadFixture();
  for (const char* name :
       {"txtClave", "txtUsuarioRAS", "txtClaveRAS", "txtUsuarioMailqor", "txtUsuario"}) {
    SCOPED_TRACE(name);
    TextBoxEdit& box = Box(name);
    ASSERT_NE(QApplication::focusWidget(), &box);
    QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, QPoint(box.width() / 2, 8));
    EXPECT_EQ(QApplication::focusWidget(), &box);
    EXPECT_FALSE(box.text().isEmpty());
    EXPECT_EQ(box.selectedText(), box.text());
  }

  ClickRow(*list, 1);
  const auto ran = WhenModalDialogShown([](QDialog& dialog) {
    const struct {
      const char* name;
      QString text;  // the row's value
      QString typed;
    } dialogBoxes[] = {
        {"txtAddress", QStringLiteral("10.0.0.1"), QStringLiteral("7a.")},
        {"txtPort", QStringLiteral("21"), QStringLiteral("7")},
        {"txtServer", QStringLiteral("srv1"), QStringLiteral("7a.")},
    };
    for (const auto& b : dialogBoxes) {
      SCOPED_TRACE(b.name);
      TextBoxEdit& box = *Find<TextBoxEdit>(dialog, b.name);
      QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, QPoint(box.width() / 2, 8));
      EXPECT_EQ(box.selectedText(), b.text);
      QTest::keyClicks(&box, QStringLiteral("7a."));
      EXPECT_EQ(box.text(), b.typed);
    }
    ClickToolbarButton(*Find<QToolBar>(dialog, "Toolbar"), 2);  // Cancelar
  });
  DoubleClickRow(*list, 1);
  ASSERT_TRUE(*ran);
  EXPECT_EQ(RowTexts(*list, 1), kRowA);
}

// The port box takes digits only from the keyboard, so Ctrl+V, Ctrl+A and the
// rest do nothing there: its menu offers the entries without their keys.
// The other boxes show them.
TEST_F(MainWindowTest, OnlyThePortBoxMenuLeavesOutTheShortcutsItsKeysDoNotDo) {
  LoadFixture();
  ClickRow(*list, 1);
  const auto ran = WhenModalDialogShown([](QDialog& dialog) {
    for (const char* name : {"txtServer", "txtAddress", "txtPort"}) {
      SCOPED_TRACE(name);
      TextBoxEdit& box = *Find<TextBoxEdit>(dialog, name);
      box.setFocus();
      QMenu* menu = OpenContextMenu(box);
      ASSERT_NE(menu, nullptr);
      const bool port = std::string_view(name) == "txtPort";
      for (const char* entry : {"&Pegar", "Seleccionar todo", "&Copiar"}) {
        const QAction* action = EntryNamed(*menu, QString::fromUtf8(entry));
        ASSERT_NE(action, nullptr) << entry;
        EXPECT_EQ(ShowsShortcut(*action), !port) << action->text().toStdString();
      }
      EXPECT_NE(EntryNamed(*menu, QStringLiteral("&Eliminar")), nullptr);
      QTest::keyClick(menu, Qt::Key_Escape);
    }
    ClickToolbarButton(*Find<QToolBar>(dialog, "Toolbar"), 2);  // Cancelar
  });
  DoubleClickRow(*list, 1);
  ASSERT_TRUE(*ran);
}

TEST_F(MainWindowTest, TabInTheRasFrameGoesFromThePasswordToTheUser) {
  Box("txtClave").setFocus();
  const std::vector<const char*> forward{"txtClaveRAS", "txtUsuarioRAS", "txtUsuarioMailqor"};
  for (const char* next : forward) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &Box(next)) << next;
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  EXPECT_EQ(QApplication::focusWidget(), &Box("txtUsuarioRAS"));
}

TEST_F(MainWindowTest, ClickedRowsEnableTheButtonsTheirPlaceAllowsAndMoveWithTheirValues) {
  LoadFixture();
  ClickRow(*list, 2);
  EXPECT_EQ(Buttons(), (ButtonStates{true, true, true, true, true}));

  ClickToolbarButton(*toolbarList, 2);  // Subir
  EXPECT_EQ(Rows(), (std::vector<QStringList>{kRowB, kRowA, kRowC}));
  EXPECT_EQ(list->selectedPosition(), 1);
  EXPECT_EQ(Buttons(), (ButtonStates{true, true, true, false, true}));

  ClickToolbarButton(*toolbarList, 3);  // Bajar
  EXPECT_EQ(Rows(), (std::vector<QStringList>{kRowA, kRowB, kRowC}));
  EXPECT_EQ(list->selectedPosition(), 2);
  EXPECT_EQ(Buttons(), (ButtonStates{true, true, true, true, true}));

  QTest::keyClick(list, Qt::Key_Down);  // the keyboard selects like a click
  EXPECT_EQ(list->selectedPosition(), 3);
  EXPECT_EQ(Buttons(), (ButtonStates{true, true, true, true, false}));

  // A right click selects like a left one: the buttons follow the first row.
  QTest::mouseClick(list->viewport(), Qt::RightButton, Qt::NoModifier,
                    list->visualItemRect(list->topLevelItem(0)).center());
  EXPECT_EQ(list->selectedPosition(), 1);
  EXPECT_EQ(Buttons(), (ButtonStates{true, true, true, false, true}));
}

TEST_F(MainWindowTest, EditarOpensTheDialogOverTheWindowAndGrabarWritesTheRow) {
  LoadFixture();
  ClickRow(*list, 2);
  const auto ran = WhenModalDialogShown([this](QDialog& dialog) {
    ASSERT_NE(qobject_cast<UpdateWindow*>(&dialog), nullptr);
    EXPECT_EQ(dialog.windowTitle(), Q(texts::kUpdateCaption));
    EXPECT_TRUE(dialog.isModal());
    EXPECT_LE(
        (dialog.frameGeometry().center() - window->frameGeometry().center()).manhattanLength(), 2);
    auto& server = *Find<TextBoxEdit>(dialog, "txtServer");
    auto& address = *Find<TextBoxEdit>(dialog, "txtAddress");
    auto& port = *Find<TextBoxEdit>(dialog, "txtPort");
    EXPECT_EQ(server.text(), QStringLiteral("srv2"));
    EXPECT_EQ(address.text(), QStringLiteral("10.0.0.2"));
    EXPECT_EQ(port.text(), QStringLiteral("110"));
    EXPECT_EQ(QApplication::focusWidget(), &server);
    EXPECT_EQ(server.selectedText(), QStringLiteral("srv2"));

    QTest::keyClicks(&server, QStringLiteral("  nuevo "));
    TypeInto(address, QStringLiteral("10.1.1.1 "));
    TypeInto(port, QStringLiteral("8a-0 8"));
    EXPECT_EQ(port.text(), QStringLiteral("808")) << "only digits are typed into the port";
    QTest::keyClick(&port, Qt::Key_Backspace);
    EXPECT_EQ(port.text(), QStringLiteral("80"));
    QGuiApplication::clipboard()->setText(QStringLiteral("x-1"));
    QTest::keyClick(&port, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(port.text(), QStringLiteral("80")) << "Ctrl+V types character 22, discarded";
    ClickToolbarButton(*Find<QToolBar>(dialog, "Toolbar"), 1);  // Grabar
  });
  ClickToolbarButton(*toolbarList, 1);  // Editar
  ASSERT_TRUE(*ran);
  EXPECT_EQ(RowTexts(*list, 2), QStringList({"POP3 ", "Correo", "nuevo", "10.1.1.1", "80"}));
  EXPECT_TRUE(window->findChildren<UpdateWindow*>().isEmpty()) << "the dialog is gone";
}

TEST_F(MainWindowTest, EveryOtherWayOutOfTheDialogLeavesTheRowAsItWas) {
  struct Case {
    const char* way;
    std::function<void(QDialog&)> close;
  };
  const std::vector<Case> cases{
      {"Cancelar", [](QDialog& d) { ClickToolbarButton(*Find<QToolBar>(d, "Toolbar"), 2); }},
      {"Escape", [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
      {"the close box", [](QDialog& d) { d.close(); }},
  };
  LoadFixture();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    const auto ran = WhenModalDialogShown([&c](QDialog& dialog) {
      for (const char* name : {"txtServer", "txtAddress", "txtPort"}) {
        QTest::keyClicks(Find<TextBoxEdit>(dialog, name), QStringLiteral("9"));
        QTest::keyClick(&dialog, Qt::Key_Tab);
      }
      c.close(dialog);
    });
    DoubleClickRow(*list, 1);
    ASSERT_TRUE(*ran) << "a double click opens the dialog";
    EXPECT_EQ(RowTexts(*list, 1), kRowA);
  }
}

TEST_F(MainWindowTest, AccessLettersWorkWithAlt) {
  LoadFixture();
  ClickRow(*list, 1);
  const auto ran = WhenModalDialogShown([](QDialog& dialog) {
    QTest::keyClicks(Find<TextBoxEdit>(dialog, "txtServer"), QStringLiteral("alt"));
    QTest::keyClick(&dialog, Qt::Key_G, Qt::AltModifier);  // Grabar
    EXPECT_TRUE(QTest::qWaitFor([&dialog] { return !dialog.isVisible(); }));
  });
  QTest::keyClick(window.get(), Qt::Key_E, Qt::AltModifier);  // Editar
  ASSERT_TRUE(QTest::qWaitFor([&ran] { return *ran; }));
  EXPECT_EQ(RowTexts(*list, 1).at(2), QStringLiteral("alt"));

  // Shortcuts reach the active window only; the owner takes over again once
  // the dialog has gone.
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == window.get(); }));
  QTest::keyClick(window.get(), Qt::Key_B, Qt::AltModifier);  // Bajar
  EXPECT_TRUE(QTest::qWaitFor([this] { return list->selectedPosition() == 2; }));
  EXPECT_EQ(RowTexts(*list, 1), kRowB);
}

TEST_F(MainWindowTest, GrabarWritesTheThreeFilesFromWhatTheWindowShows) {
  LoadFixture();
  TypeInto(Box("txtUsuario"), QStringLiteral("ana"));
  TypeInto(Box("txtClave"), QStringLiteral("nueva"));
  TypeInto(Box("txtUsuarioRAS"), QStringLiteral("rasana"));
  TypeInto(Box("txtClaveRAS"), QStringLiteral("rasnueva"));
  TypeInto(Box("txtUsuarioMailqor"), QStringLiteral(" ANA "));
  ClickRow(*list, 2);
  ClickToolbarButton(*toolbarList, 2);  // Subir

  ClickToolbarButton(*toolbar, 1);  // Grabar

  ASSERT_EQ(dialogs.messages().size(), 1U) << "no question: the users match but for case";
  const ScriptedDialogs::Message& closing = dialogs.messages().front();
  EXPECT_EQ(closing.text, Q(texts::kSaveSucceeded));
  EXPECT_EQ(closing.icon, MessageIcon::Information);
  EXPECT_EQ(closing.buttons, MessageButtons::Ok);
  EXPECT_EQ(closing.title, Q(texts::kMessageTitle));
  EXPECT_EQ(closing.owner, window.get());

  // The carried bytes stay with the record, and with each slot of the list.
  EXPECT_EQ(dir.Parameters(), fixtures::ParametersPlain({"ana", "nueva", "rasana", "rasnueva"}));
  EXPECT_EQ(dir.Connections(), fixtures::ConnectionsPlain({
                                   {1, "POP3", "Correo", "srv2", "10.0.0.2", 110},
                                   {2, "FTP", "Central", "srv1", "10.0.0.1", 21},
                                   {3, "SMTP", "Salida", "srv3", "10.0.0.3", 25},
                               }));
  EXPECT_EQ(velmora::testing::ReadText(dir.File("config.ini")), "[Config]\r\nusuario=ANA\r\n");
  std::vector<std::string> names;
  for (const auto& entry : dir.Snapshot()) names.push_back(entry.first);
  EXPECT_EQ(names, (std::vector<std::string>{"Qorconex.cfg", "Qorconf.cfg", "config.ini"}))
      << "no temporary file is left";
}

TEST_F(MainWindowTest, AFailedCheckMovesTheFocusToTheBoxAtFaultWithItsTextSelected) {
  struct Case {
    const char* box;
    const char* typed;
    const char* message;
    bool focusLeft;  // false: the box keeps the focus (a toolbar click takes none)
  };
  const std::vector<Case> cases{
      {"txtClave", "   ", texts::kNeedPassword, true},
      {"txtClave", "   ", texts::kNeedPassword, false},
      {"txtUsuarioMailqor", "", texts::kNeedMailUser, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.box) + (c.focusLeft ? ", focus elsewhere" : ", focus kept"));
    LoadFixture();
    Box(c.box).setFocus();
    QTest::keyClick(&Box(c.box), Qt::Key_Backspace);  // its text was selected on focus
    QTest::keyClicks(&Box(c.box), QString::fromUtf8(c.typed));
    if (c.focusLeft) Box("txtUsuario").setFocus();

    ClickToolbarButton(*toolbar, 1);  // Grabar

    ASSERT_EQ(dialogs.messages().size(), 1U);
    EXPECT_EQ(dialogs.messages().front().text, Q(c.message));
    EXPECT_EQ(QApplication::focusWidget(), &Box(c.box));
    EXPECT_EQ(Box(c.box).selectedText(), QString::fromUtf8(c.typed));
    dialogs.ClearLog();
  }
}

TEST_F(MainWindowTest, CancelarEndsTheProgramWithoutWritingAnything) {
  LoadFixture();
  TypeInto(Box("txtUsuario"), QStringLiteral("otro"));
  ClickRow(*list, 3);
  ClickToolbarButton(*toolbarList, 2);  // Subir
  const auto before = dir.Snapshot();
  QSignalSpy ended(window.get(), &MainWindow::programEndRequested);

  ClickToolbarButton(*toolbar, 2);  // Cancelar

  EXPECT_EQ(ended.count(), 1);
  EXPECT_TRUE(dialogs.messages().empty()) << "nothing is asked";
  EXPECT_EQ(dir.Snapshot(), before);
}

TEST_F(MainWindowTest, AKeyThatCannotBeReadStillOpensTheWindowAndEveryLoadSaysWhy) {
  // The tests' configuration folder holds no settings file.
  Open(store::FileKey::FromSettings());
  const auto before = dir.Snapshot();

  Choose(dir.path());

  ASSERT_EQ(dialogs.messages().size(), 1U);
  const ScriptedDialogs::Message& failure = dialogs.messages().front();
  EXPECT_EQ(failure.icon, MessageIcon::None);
  EXPECT_EQ(failure.buttons, MessageButtons::Ok);
  EXPECT_EQ(failure.title, Q(texts::kAppTitle));
  EXPECT_TRUE(failure.text.startsWith(Q(store::kGetParametersPrefix) + QStringLiteral("\r\n")));
  EXPECT_TRUE(failure.text.contains(Q(platform::SettingsFilePath()))) << failure.text.toStdString();
  EXPECT_EQ(Buttons(), (ButtonStates{false, true, false, false, false}));
  EXPECT_EQ(BoxTexts(), QStringList({"", "", "", "", ""}));
  EXPECT_EQ(dir.Snapshot(), before);
}

}  // namespace
}  // namespace velmora::gui::testing
