/*
 * Turns image numbers that start at 1 into icons, and defines the two picture sets for the
 * toolbars.
 */
#include "gui/image_list.h"

#include <utility>

#include "gui/pictures.h"

namespace velmora::gui {

ImageList::ImageList(QSize imageSize, std::vector<const char*> names)
    : imageSize_(imageSize), names_(std::move(names)) {}

QIcon ImageList::image(int number) const {
  if (number < 1 || number > count()) return {};
  // Number 1 is names_[0], so number 3 of ToolbarImages() reads "cancel".
  return IconFromFiles(names_[static_cast<std::size_t>(number - 1)], {imageSize_.width()});
}

ImageList ToolbarImages() { return ImageList(QSize(32, 32), {"save", "accept", "cancel"}); }

ImageList ListToolbarImages() { return ImageList(QSize(16, 16), {"edit", "up", "down"}); }

}  // namespace velmora::gui
