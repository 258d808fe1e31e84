// The frames of both forms: an etched line that starts below a frame's title,
// so that the title stands above the line and no line runs through it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QPalette>

namespace velmora::gui::testing {
namespace {

struct FrameCase {
  const char* name;
  const char* title;
};

// The first row from the top, in the frame's middle column, that holds the
// frame's dark line colour; -1 when none does.
int FirstLineRow(const QImage& image, QRgb line) {
  const int x = image.width() / 2;
  for (int y = 0; y < image.height(); ++y) {
    if (image.pixel(x, y) == line) return y;
  }
  return -1;
}

TEST(DialogStyleTest, FramesAreEtchedLinesBelowTheirTitles) {
  const FrameCase cases[] = {
      {"titled", "Configuraciones de Transmisión"},
      {"untitled", ""},
  };
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(c.name);
    QGroupBox box(QString::fromUtf8(c.title));
    box.resize(200, 80);
    const QImage image = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPalette palette = box.palette();
    const QRgb dark = palette.color(QPalette::Mid).rgb();
    const QRgb light = palette.color(QPalette::Light).rgb();
    ASSERT_NE(dark, light);

    const int top = FirstLineRow(image, dark);
    ASSERT_GE(top, 0) << "no frame line drawn";
    if (*c.title != '\0') {
      EXPECT_GE(top, box.fontMetrics().height()) << "the line runs through the title";
    } else {
      EXPECT_LT(top, box.fontMetrics().height()) << "an untitled frame keeps no room for a title";
    }
    // The etched look: the light line lies one pixel inside the dark one.
    EXPECT_EQ(image.pixel(image.width() / 2, top + 1), light);
    EXPECT_EQ(image.pixel(0, image.height() / 2), dark);
    EXPECT_EQ(image.pixel(1, image.height() / 2), light);
  }
}

}  // namespace
}  // namespace velmora::gui::testing
