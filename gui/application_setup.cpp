#include "gui/application_setup.h"

#include <memory>

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>

#include "gui/dialog_style.h"

namespace velmora::gui {
namespace {

// Debian's fonts-wine keeps its faces outside fontconfig's folders, so the
// program registers the one it uses itself.
constexpr const char* kDialogFaceFile = "/usr/share/wine/fonts/tahoma.ttf";

}  // namespace

QFont DialogFont() {
  static const bool registered =
      QFontDatabase::addApplicationFont(QString::fromLatin1(kDialogFaceFile)) >= 0;
  QFont font = QApplication::font();
  if (!registered) {
    // Liberation Sans has Arial's metrics: near enough that the fixed labels
    // hold their texts, though the warning line loses its end.
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), font.family()});
    font.setPointSize(8);
    return font;
  }
  font.setFamilies({QString::fromLatin1(kDialogFaceName)});
  font.setPixelSize(kDialogFontPixelSize);
  font.setStretch(kDialogFontStretch);
  // Full hinting snaps each advance to whole pixels and widens the lines
  // by several pixels; the widths the forms were laid out for need none.
  font.setHintingPreference(QFont::PreferVerticalHinting);
  return font;
}

ApplicationSetup::ApplicationSetup() {
  QApplication::setStyle(std::make_unique<DialogStyle>().release());  // the application owns it
  QApplication::setFont(DialogFont());

  const QLocale spanish(QLocale::Spanish, QLocale::Spain);
  QLocale::setDefault(spanish);
  spanishLoaded_ = qtSpanish_.load(spanish, QStringLiteral("qtbase"), QStringLiteral("_"),
                                   QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  if (spanishLoaded_) QCoreApplication::installTranslator(&qtSpanish_);
}

ApplicationSetup::~ApplicationSetup() {
  if (spanishLoaded_) QCoreApplication::removeTranslator(&qtSpanish_);
}

}  // namespace velmora::gui
