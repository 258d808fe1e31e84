#include "gui/message_box.h"

#include "gui/window_frame.h"
#include "window/texts.h"

namespace velmora::gui {
namespace {

QMessageBox::Icon ToQt(window::MessageIcon icon) {
  switch (icon) {
    case window::MessageIcon::kInformation:
      return QMessageBox::Information;
    case window::MessageIcon::kQuestion:
      return QMessageBox::Question;
    case window::MessageIcon::kNone:
      break;
  }
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ToQt(window::MessageButtons buttons) {
  return buttons == window::MessageButtons::kYesNo ? (QMessageBox::Yes | QMessageBox::No)
                                                   : QMessageBox::Ok;
}

QString AsLines(QString text) {
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

}  // namespace

std::unique_ptr<QMessageBox> BuildMessageBox(QWidget* owner, const QString& text,
                                             window::MessageIcon icon,
                                             window::MessageButtons buttons, const QString& title) {
  const QString shownTitle = title.isEmpty() ? QString::fromUtf8(window::texts::kAppTitle) : title;
  auto box = std::make_unique<QMessageBox>(ToQt(icon), shownTitle, QString(), ToQt(buttons), owner);
  // Paths and user names may hold "<" or "&"; they are shown as typed.
  box->setTextFormat(Qt::PlainText);
  box->setText(AsLines(text));
  if (buttons == window::MessageButtons::kYesNo) box->setDefaultButton(QMessageBox::Yes);
  CentreOnOwnerOnceFramed(*box);
  return box;
}

window::MessageResult RunMessageBox(QMessageBox& box, window::MessageButtons buttons) {
  const int pressed = box.exec();
  if (buttons == window::MessageButtons::kOk) return window::MessageResult::kOk;
  return pressed == QMessageBox::Yes ? window::MessageResult::kYes : window::MessageResult::kNo;
}

}  // namespace velmora::gui
