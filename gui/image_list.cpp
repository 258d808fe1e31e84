#include "gui/image_list.h"

#include <utility>

#include "gui/pictures.h"

namespace velmora::gui {

ImageList::ImageList(QSize imageSize, QList<QIcon> images)
    : imageSize_(imageSize), images_(std::move(images)) {}

QIcon ImageList::image(int number) const {
  if (number < 1 || number > count()) return {};
  return images_[number - 1];
}

ImageList ToolbarImages() {
  return ImageList(QSize(32, 32), {IconFromFiles("save", {32}), IconFromFiles("accept", {32}),
                                   IconFromFiles("cancel", {32})});
}

ImageList ListToolbarImages() {
  return ImageList(QSize(16, 16), {IconFromFiles("edit", {16}), IconFromFiles("up", {16}),
                                   IconFromFiles("down", {16})});
}

}  // namespace velmora::gui
