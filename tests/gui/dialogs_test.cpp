// The message boxes and the folder chooser as the program builds them, with
// Qt's Spanish texts.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QtTest/QTest>

#include "gui/folder_browser.h"
#include "gui/message_box.h"
#include "gui_fixture.h"

namespace velmora::gui::testing {
namespace {

using window::MessageButtons;
using window::MessageIcon;
using window::MessageResult;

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
    const char* shownTitle;
  };
  const std::vector<Case> cases{
      {MessageIcon::None,
       MessageButtons::Ok,
       "Velmora",
       QMessageBox::NoIcon,
       {"Aceptar"},
       "Velmora"},
      {MessageIcon::Information,
       MessageButtons::Ok,
       "Configuración del QOR",
       QMessageBox::Information,
       {"Aceptar"},
       "Configuración del QOR"},
      {MessageIcon::Question,
       MessageButtons::YesNo,
       "Configuración del QOR",
       QMessageBox::Question,
       {"No", "Sí"},
       "Configuración del QOR"},
      {MessageIcon::Information,
       MessageButtons::Ok,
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

TEST(MessageBoxTest, TextIsPlainAndCrLfBreaksTheLine) {
  const auto box = BuildMessageBox(
      nullptr, QStringLiteral("ha ocurrido el siguiente error \r\nNo se pudo leer «/a/<b>&c»"),
      MessageIcon::None, MessageButtons::Ok, QStringLiteral("Velmora"));
  EXPECT_EQ(box->textFormat(), Qt::PlainText);
  EXPECT_EQ(box->text(),
            QStringLiteral("ha ocurrido el siguiente error \nNo se pudo leer «/a/<b>&c»"));
}

TEST(MessageBoxTest, TheAnswerIsTheButtonThatClosedTheBox) {
  struct Case {
    const char* action;
    MessageButtons buttons;
    std::function<void(QMessageBox&)> close;
    MessageResult expected;
  };
  const auto press = [](QMessageBox::StandardButton which) {
    return [which](QMessageBox& box) { QTest::mouseClick(box.button(which), Qt::LeftButton); };
  };
  const std::vector<Case> cases{
      {"Aceptar", MessageButtons::Ok, press(QMessageBox::Ok), MessageResult::Ok},
      {"Sí", MessageButtons::YesNo, press(QMessageBox::Yes), MessageResult::Yes},
      {"No", MessageButtons::YesNo, press(QMessageBox::No), MessageResult::No},
      {"Return on the default button", MessageButtons::YesNo,
       [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); }, MessageResult::Yes},
      {"Escape", MessageButtons::YesNo,
       [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }, MessageResult::No},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    const auto box = BuildMessageBox(nullptr, QStringLiteral("¿Seguro?"), MessageIcon::Question,
                                     c.buttons, QStringLiteral("Configuración del QOR"));
    const auto ran = WhenModalDialogShown(
        [&c](QDialog& dialog) { c.close(*qobject_cast<QMessageBox*>(&dialog)); });
    EXPECT_EQ(RunMessageBox(*box, c.buttons), c.expected);
    EXPECT_TRUE(*ran);
  }
}

class FolderBrowserTest : public ::testing::Test {
 protected:
  QWidget owner;
  QString prompt = QStringLiteral("Seleccionar directorio de trabajo : ");
  std::unique_ptr<QFileDialog> browser = BuildFolderBrowser(&owner, prompt);
};

TEST_F(FolderBrowserTest, OffersFoldersOnlyWithThePromptAsTitle) {
  EXPECT_EQ(browser->windowTitle(), prompt);
  EXPECT_EQ(browser->fileMode(), QFileDialog::Directory);
  EXPECT_TRUE(browser->testOption(QFileDialog::ShowDirsOnly));
  EXPECT_EQ(browser->parentWidget(), &owner);
  EXPECT_NE(browser->windowModality(), Qt::NonModal);
  EXPECT_EQ(QDir(browser->directory()), QDir::home());
}

TEST_F(FolderBrowserTest, NothingIsPreselectedAndItSpeaksSpanish) {
  const auto ran = WhenModalDialogShown([](QDialog& dialog) {
    const auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(name->text().isEmpty());
    const auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text().remove('&'),
              QStringLiteral("Cancelar"));
    EXPECT_EQ(buttons->button(QDialogButtonBox::Open)->text().remove('&'),
              QStringLiteral("Seleccionar"));
    dialog.reject();
  });
  EXPECT_EQ(RunFolderBrowser(*browser), std::nullopt) << "cancelled";
  EXPECT_TRUE(*ran);
}

TEST_F(FolderBrowserTest, ReturnsTheChosenFolder) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString chosen = folder.path() + QStringLiteral("/ruta con espacios");
  ASSERT_TRUE(QDir().mkdir(chosen));
  const auto ran = WhenModalDialogShown([&chosen](QDialog& dialog) {
    auto& files = *qobject_cast<QFileDialog*>(&dialog);
    files.setDirectory(chosen);
    QTest::mouseClick(files.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open),
                      Qt::LeftButton);
  });
  EXPECT_EQ(RunFolderBrowser(*browser), chosen);
  EXPECT_TRUE(*ran);
}

}  // namespace
}  // namespace velmora::gui::testing
