#include "gui/application_setup.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <memory>

#include "gui/dialog_style.h"

namespace velmora::gui {

ApplicationSetup::ApplicationSetup() {
  QApplication::setStyle(std::make_unique<DialogStyle>().release());  // the application owns it
  // The forms were laid out for an 8-point dialog font of Arial's metrics;
  // wider faces (DejaVu Sans) clip "Clave    : " and crowd the list cells.
  QFont font = QApplication::font();
  font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), font.family()});
  font.setPointSize(kDialogFontPointSize);
  QApplication::setFont(font);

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
