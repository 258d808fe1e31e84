#pragma once

#include <vector>

#include <QIcon>
#include <QSize>

namespace velmora::gui {

// A numbered set of same-sized pictures from which a toolbar takes its
// buttons' images. Images are numbered from 1; each is read from its file
// only when asked for, so an image no button shows costs nothing.
class ImageList {
 public:
  // `names` as for IconFromFiles, one per image, all in `imageSize`.
  ImageList(QSize imageSize, std::vector<const char*> names);

  QSize imageSize() const { return imageSize_; }
  int count() const { return static_cast<int>(names_.size()); }
  // A null icon for a number outside 1..count().
  QIcon image(int number) const;

 private:
  QSize imageSize_;
  std::vector<const char*> names_;
};

// ImageList of both forms, 32 x 32: 1 save, 2 accept (not used by the
// toolbars), 3 cancel.
ImageList ToolbarImages();
// ImageListConf of frmMain, 16 x 16: 1 edit, 2 up, 3 down.
ImageList ListToolbarImages();

}  // namespace velmora::gui
