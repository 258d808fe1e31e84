#pragma once

#include <QFont>
#include <QTranslator>

namespace velmora::gui {

// The forms' dialog font: Tahoma (Debian's fonts-wine) at 11 pixels, drawn
// at 95 % of its width, at which the self-sizing labels take the sizes the
// forms were laid out for (within a pixel) and every text fits its control.
// Without that face, Liberation Sans at 8 points.
inline constexpr const char* kDialogFaceName = "Tahoma";
inline constexpr int kDialogFontPixelSize = 11;
inline constexpr int kDialogFontStretch = 95;
QFont DialogFont();

// Makes the running application look and speak as the two forms were laid
// out for: DialogStyle (Fusion, with "*" in password boxes and toolbars that
// fit their buttons) on every desktop; the dialog font (DialogFont); the
// Spanish locale; and Qt's own Spanish texts (standard buttons "Sí", "No",
// "Aceptar", the folder chooser). Lives as long as the application; needs the
// QApplication to exist.
class ApplicationSetup {
 public:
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
