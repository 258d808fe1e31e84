// The frames of both forms, drawn as Windows draws a group box: an etched
// line through the middle of the caption, which stands on it and interrupts
// it; an untitled frame has its line at the same height as a titled one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionGroupBox>

namespace velmora::gui::testing {
namespace {

// The first row from the top, in column `x`, that holds the frame's dark
// line colour; -1 when none does.
int FirstLineRow(const QImage& image, int x, QRgb line) {
  for (int y = 0; y < image.height(); ++y) {
    if (image.pixel(x, y) == line) return y;
  }
  return -1;
}

QImage Picture(QGroupBox& box) {
  return box.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QRect TitleRect(const QGroupBox& box) {
  QStyleOptionGroupBox option;
  option.initFrom(&box);
  option.text = box.title();
  option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
  return box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box);
}

TEST(DialogStyleTest, ACaptionStandsOnTheLineAndAnUntitledFrameLinesUpWithIt) {
  QGroupBox titled(QStringLiteral("Usuario MailQor"));
  QGroupBox untitled;
  for (QGroupBox* box : {&titled, &untitled}) box->resize(241, 73);
  const QImage titledImage = Picture(titled);
  const QImage untitledImage = Picture(untitled);
  const QPalette palette = titled.palette();
  const QRgb dark = palette.color(QPalette::Mid).rgb();
  const QRgb light = palette.color(QPalette::Light).rgb();
  const QRgb background = palette.color(QPalette::Window).rgb();
  ASSERT_NE(dark, light);

  // Right of the caption both lines are at the same height.
  const int clear = titled.width() - 20;
  const int line = FirstLineRow(titledImage, clear, dark);
  ASSERT_GE(line, 0) << "no frame line drawn";
  EXPECT_EQ(FirstLineRow(untitledImage, clear, dark), line)
      << "an untitled frame's line is at the height of a titled neighbour's";

  // The caption's ink lies above and below the line: it stands on it.
  const QRect title = TitleRect(titled);
  ASSERT_TRUE(title.isValid());
  int inkTop = -1;
  int inkBottom = -1;
  for (int y = 0; y < title.bottom(); ++y) {
    for (int x = title.left(); x <= title.right(); ++x) {
      const QRgb pixel = titledImage.pixel(x, y);
      if (pixel != background && pixel != dark && pixel != light) {
        if (inkTop < 0) inkTop = y;
        inkBottom = y;
      }
    }
  }
  ASSERT_GE(inkTop, 0) << "no caption drawn";
  EXPECT_LT(inkTop, line);
  EXPECT_GT(inkBottom, line);
  // The line stops short of the caption and starts again after it.
  EXPECT_EQ(titledImage.pixel(title.left(), line), background);
  EXPECT_EQ(titledImage.pixel(title.left() - 2, line), dark);
  EXPECT_EQ(titledImage.pixel(title.right() + 2, line), dark);
  EXPECT_EQ(untitledImage.pixel(title.left(), line), dark) << "an untitled line is unbroken";

  // The etched look: the light line lies one pixel inside the dark one.
  for (const QImage* image : {&titledImage, &untitledImage}) {
    EXPECT_EQ(image->pixel(clear, line + 1), light);
    EXPECT_EQ(image->pixel(0, image->height() / 2), dark);
    EXPECT_EQ(image->pixel(1, image->height() / 2), light);
  }
}

}  // namespace
}  // namespace velmora::gui::testing
