#pragma once

#include <string>

#include "window/controls.h"

namespace velmora::window {

// Opens the folder browser over `owner` with `prompt` as its title; only
// file-system folders can be confirmed (kBrowseReturnOnlyFsDirs is always
// added to `flags`). Returns the chosen folder's path, whole however long it
// is, or empty text when the operator cancelled or the item has no path.
std::string BrowseFolder(MainView& owner, const std::string& prompt, unsigned flags = 0);

}  // namespace velmora::window
