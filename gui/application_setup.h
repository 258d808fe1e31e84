#pragma once

#include <QTranslator>

namespace velmora::gui {

// Makes the running application look and speak as the two forms were laid
// out for: DialogStyle (Fusion, with "*" in password boxes and toolbars that
// fit their buttons) on every desktop; the 8-point dialog font (Liberation
// Sans, or Arial, where present) at which every caption fits its control; the
// Spanish locale; and Qt's own Spanish texts (standard buttons "Sí", "No",
// "Aceptar", the folder chooser). Lives as long as the application; needs the
// QApplication to exist.
class ApplicationSetup {
 public:
  static constexpr int kDialogFontPointSize = 8;

  ApplicationSetup();
  ~ApplicationSetup();
  ApplicationSetup(const ApplicationSetup&) = delete;
  ApplicationSetup& operator=(const ApplicationSetup&) = delete;

  // False when Qt's Spanish translations are not installed; the program
  // still runs, with Qt's built-in English button texts.
  bool spanishLoaded() const { return spanishLoaded_; }

 private:
  QTranslator qtSpanish_;
  bool spanishLoaded_ = false;
};

}  // namespace velmora::gui
