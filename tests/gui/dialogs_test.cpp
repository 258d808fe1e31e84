// The message boxes, with Qt's Spanish texts, and the folder chooser as the
// program builds them.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest/QTest>

#include "gui/folder_browser.h"
#include "gui/message_box.h"
#include "gui_fixture.h"

namespace velmora::gui::testing {
namespace {

using window::MessageButtons;
using window::MessageIcon;
using window::MessageResult;

// Builds message boxes and folder browsers, reads their widgets back and drives them with
// simulated clicks and keys. Texts, icons and buttons are checked without entering a modal loop.
// The answer tests need that loop, so they arm a script with WhenModalDialogShown first, let
// RunMessageBox or RunFolderBrowser block until the script has closed the dialog, and then check
// the flag that tells whether the script ran. The folder tests share a small tree on disk, made
// anew for each test. ButtonTexts drops access marks and sorts, so the order in which a style
// places the buttons does not matter.
QStringList ButtonTexts(const QMessageBox& box) {
  QStringList texts;
  for (const QAbstractButton* button : box.buttons()) texts << button->text().remove('&');
  texts.sort();
  return texts;
}

TEST(MessageBoxTest, IconButtonsAndTitleAreTheOnesAskedFor) {
  struct Case {
    MessageIcon icon;
    MessageButtons buttons;
    const char* title;
    QMessageBox::Icon shownIcon;
    QStringList buttonTexts;  // sorted
    // Differs from `title` only in the last case, where an empty title has to show as "Velmora".
    const char* shownTitle;
  };
  const std::vector<Case> cases{
      {MessageIcon::kNone,
       MessageButtons::kOk,
       "Velmora",
       QMessageBox::NoIcon,
       {"Aceptar"},
       "Velmora"},
      {MessageIcon::kInformation,
       MessageButtons::kOk,
       "Configuración del QOR",
       QMessageBox::Information,
       {"Aceptar"},
       "Configuración del QOR"},
      {MessageIcon::kQuestion,
       MessageButtons::kYesNo,
       "Configuración del QOR",
       QMessageBox::Question,
       {"No", "Sí"},
       "Configuración del QOR"},
      {MessageIcon::kInformation,
       MessageButtons::kOk,
       "",
       QMessageBox::Information,
       {"Aceptar"},
       "Velmora"},
  };
  QWidget owner;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shownTitle);
    const auto box = BuildMessageBox(&owner, QStringLiteral("texto"), c.icon, c.buttons,
                                     QString::fromUtf8(c.title));
    EXPECT_EQ(box->icon(), c.shownIcon);
    EXPECT_EQ(ButtonTexts(*box), c.buttonTexts);
    EXPECT_EQ(box->windowTitle(), QString::fromUtf8(c.shownTitle));
    EXPECT_EQ(box->parentWidget(), &owner);
  }
}

// The text holds "<b>" and "&c", which rich text or an access mark would swallow; both must come
// back as written. Of "\r\n" only the "\n" is left, and the space before it stays.
TEST(MessageBoxTest, TextIsPlainAndCrLfBreaksTheLine) {
  const auto box = BuildMessageBox(
      nullptr, QStringLiteral("ha ocurrido el siguiente error \r\nNo se pudo leer «/a/<b>&c»"),
      MessageIcon::kNone, MessageButtons::kOk, QStringLiteral("Velmora"));
  EXPECT_EQ(box->textFormat(), Qt::PlainText);
  EXPECT_EQ(box->text(),
            QStringLiteral("ha ocurrido el siguiente error \nNo se pudo leer «/a/<b>&c»"));
}

TEST(MessageBoxTest, TheAnswerIsTheButtonThatClosedTheBox) {
  struct Case {
    const char* action;
    MessageButtons buttons;
    // Runs inside the box's modal loop and has to close the box; WhenModalDialogShown reports a
    // failure for one that is left open.
    std::function<void(QMessageBox&)> close;
    MessageResult expected;
  };
  // Makes a script that clicks one standard button. The script runs after `press` has returned, so
  // it keeps its own copy of `which`. The case must use a button set that contains this button.
  const auto press = [](QMessageBox::StandardButton which) {
    return [which](QMessageBox& box) { QTest::mouseClick(box.button(which), Qt::LeftButton); };
  };
  // The two keyboard cases fix which button answers for a key in a yes/no box: Return gives kYes,
  // Escape gives kNo.
  const std::vector<Case> cases{
      {"Aceptar", MessageButtons::kOk, press(QMessageBox::Ok), MessageResult::kOk},
      {"Sí", MessageButtons::kYesNo, press(QMessageBox::Yes), MessageResult::kYes},
      {"No", MessageButtons::kYesNo, press(QMessageBox::No), MessageResult::kNo},
      {"Return on the default button", MessageButtons::kYesNo,
       [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); }, MessageResult::kYes},
      {"Escape", MessageButtons::kYesNo,
       [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }, MessageResult::kNo},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    const auto box = BuildMessageBox(nullptr, QStringLiteral("¿Seguro?"), MessageIcon::kQuestion,
                                     c.buttons, QStringLiteral("Configuración del QOR"));
    // Armed first, because RunMessageBox does not return until the box is closed.
    const auto ran = WhenModalDialogShown(
        [&c](QDialog& dialog) { c.close(*qobject_cast<QMessageBox*>(&dialog)); });
    EXPECT_EQ(RunMessageBox(*box, c.buttons), c.expected);
    // Without this check, a box that returned the expected answer without the script would pass.
    EXPECT_TRUE(*ran);
  }
}

// A folder tree of its own: two folders, one with a space in its name, a
// hidden one and a file.
class FolderBrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(scratch.isValid());
    // mkpath also makes the folders on the way, so "a/dentro" yields "a" at the top level with
    // "dentro" inside it.
    for (const char* name : {"b carpeta", "a/dentro", ".oculta"}) {
      ASSERT_TRUE(QDir(scratch.path()).mkpath(QString::fromUtf8(name)));
    }
    // Opening for writing creates the file, empty; it is closed when `file` goes out of scope.
    QFile file(scratch.filePath(QStringLiteral("archivo.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }

  // Looks the tree up by its object name and dereferences the result, so the dialog must have a
  // QTreeWidget named "folders". Path does the same for the line edit "path".
  static QTreeWidget& Tree(QDialog& dialog) {
    return *dialog.findChild<QTreeWidget*>(QStringLiteral("folders"));
  }
  static QLineEdit& Path(QDialog& dialog) {
    return *dialog.findChild<QLineEdit*>(QStringLiteral("path"));
  }
  // Compares the whole text, access mark included; nullptr when no button matches.
  static QPushButton* Button(QDialog& dialog, const char* text) {
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
      if (button->text() == QString::fromUtf8(text)) return button;
    }
    return nullptr;
  }

  // Deletes its folder when the fixture goes, and each test gets a fixture of its own.
  QTemporaryDir scratch;
  // Outlives the browsers made in the tests, so each is destroyed and leaves its parent before the
  // parent could delete it.
  QWidget owner;
  QString prompt = QStringLiteral("Seleccionar directorio de trabajo : ");
};

TEST_F(FolderBrowserTest, ShowsThePromptAboveATreeOfTheUsersFolders) {
  // This function is given no folders to show, so the two roots checked below are its own choice.
  const auto browser = BuildFolderBrowser(&owner, prompt);
  EXPECT_EQ(browser->windowTitle(), prompt);
  EXPECT_EQ(browser->parentWidget(), &owner);
  EXPECT_NE(browser->windowModality(), Qt::NonModal);
  browser->show();
  // The geometry compared below is settled only once the window is up, and the arrival of the
  // focus must not choose a folder either.
  ASSERT_TRUE(QTest::qWaitForWindowActive(browser.get()));
  EXPECT_TRUE(Path(*browser).text().isEmpty()) << "nothing chosen by opening";
  EXPECT_FALSE(Button(*browser, "Aceptar")->isEnabled());
  const auto* label = browser->findChild<QLabel*>(QStringLiteral("prompt"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), prompt);
  QTreeWidget& tree = Tree(*browser);
  EXPECT_LT(label->geometry().bottom(), tree.geometry().top()) << "the prompt is above the tree";
  ASSERT_EQ(tree.topLevelItemCount(), 2);
  EXPECT_EQ(tree.topLevelItem(0)->text(0),
            QStringLiteral("Carpeta personal (%1)").arg(QDir::homePath()));
  EXPECT_TRUE(tree.topLevelItem(0)->isExpanded()) << "the user's folders show at once";
  EXPECT_EQ(tree.topLevelItem(1)->text(0), QStringLiteral("Sistema de archivos (/)"));
  EXPECT_TRUE(tree.isHeaderHidden()) << "no column headers, no dates";
  EXPECT_EQ(tree.columnCount(), 1);
}

TEST_F(FolderBrowserTest, ListsFoldersOnlyAndSpeaksSpanishWithNothingPreselected) {
  // Built directly with the scratch folder as its one root, so the contents do not depend on the
  // machine's home folder.
  FolderBrowser browser(&owner, prompt, {scratch.path()});
  QTreeWidget& tree = Tree(browser);
  ASSERT_EQ(tree.topLevelItemCount(), 1);
  QTreeWidgetItem& root = *tree.topLevelItem(0);
  QStringList children;
  // The browser was never shown, so the root's children must already be loaded by now.
  for (int i = 0; i < root.childCount(); ++i) children << root.child(i)->text(0);
  EXPECT_EQ(children, QStringList({"a", "b carpeta"})) << "no file, no hidden folder";
  EXPECT_EQ(tree.currentItem(), nullptr);
  EXPECT_TRUE(tree.selectedItems().isEmpty());
  EXPECT_TRUE(Path(browser).text().isEmpty());
  QStringList buttons;
  for (const QPushButton* button : browser.findChildren<QPushButton*>()) buttons << button->text();
  buttons.sort();
  EXPECT_EQ(buttons, QStringList({"Aceptar", "Cancelar"}));
  ASSERT_NE(Button(browser, "Aceptar"), nullptr);
  EXPECT_FALSE(Button(browser, "Aceptar")->isEnabled()) << "nothing chosen yet";
  QStringList labels;
  for (const QLabel* label : browser.findChildren<QLabel*>()) labels << label->text();
  // "&" sorts before "S", so "&Carpeta:" comes before the prompt.
  labels.sort();
  EXPECT_EQ(labels, QStringList({"&Carpeta:", prompt}));
}

TEST_F(FolderBrowserTest, ReturnsTheFolderChosenInTheTreeOrTyped) {
  const QString root = scratch.path();
  struct Case {
    const char* way;
    std::function<void(QDialog&)> choose;
    // Empty when the dialog was cancelled.
    std::optional<QString> expected;
  };
  // Clicks a folder under the only root, counted from 0 in the order shown: 0 is "a", 1 is "b
  // carpeta". The click goes to the viewport because visualItemRect gives viewport coordinates;
  // the root must be expanded, or its child has no rectangle to click.
  const auto pick = [](QDialog& dialog, int child) {
    QTreeWidget& tree = Tree(dialog);
    QTreeWidgetItem* item = tree.topLevelItem(0)->child(child);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier,
                      tree.visualItemRect(item).center());
  };
  const std::vector<Case> cases{
      {"the keyboard in the tree, then Enter",
       [&](QDialog& dialog) {
         QTreeWidget& tree = Tree(dialog);
         tree.setFocus();
         QTest::keyClick(&tree, Qt::Key_Home);  // the root
         QTest::keyClick(&tree, Qt::Key_Down);  // "a"
         // "a" is still collapsed, so Down passes over "dentro" and reaches its neighbour.
         QTest::keyClick(&tree, Qt::Key_Down);  // "b carpeta"
         QTest::keyClick(&tree, Qt::Key_Return);
       },
       root + "/b carpeta"},
      {"a click in the tree, then Aceptar",
       [&](QDialog& dialog) {
         pick(dialog, 1);
         QTest::mouseClick(Button(dialog, "Aceptar"), Qt::LeftButton);
       },
       root + "/b carpeta"},
      {"a hidden folder typed, then Enter",
       [&](QDialog& dialog) {
         // The tree leaves this folder out, but its path is accepted when typed.
         QTest::keyClicks(&Path(dialog), root + "/.oculta");
         QTest::keyClick(&Path(dialog), Qt::Key_Return);
       },
       root + "/.oculta"},
      {"a folder that does not exist typed: Enter does nothing, Cancelar",
       [&](QDialog& dialog) {
         QTest::keyClicks(&Path(dialog), root + "/no-existe");
         EXPECT_FALSE(Button(dialog, "Aceptar")->isEnabled());
         QTest::keyClick(&Path(dialog), Qt::Key_Return);
         // Return must not close the dialog while Aceptar is disabled, so the script closes it
         // with Cancelar.
         EXPECT_TRUE(dialog.isVisible());
         QTest::mouseClick(Button(dialog, "Cancelar"), Qt::LeftButton);
       },
       std::nullopt},
      {"a file typed is no folder: Escape",
       [&](QDialog& dialog) {
         // The path exists, so this shows that existing is not enough: it has to be a folder.
         QTest::keyClicks(&Path(dialog), root + "/archivo.txt");
         EXPECT_FALSE(Button(dialog, "Aceptar")->isEnabled());
         QTest::keyClick(&dialog, Qt::Key_Escape);
       },
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    FolderBrowser browser(&owner, prompt, {root});
    const auto ran = WhenModalDialogShown(c.choose);
    EXPECT_EQ(RunFolderBrowser(browser), c.expected);
    EXPECT_TRUE(*ran);
  }
}

}  // namespace
}  // namespace velmora::gui::testing
