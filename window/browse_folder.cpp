#include "window/browse_folder.h"

namespace velmora::window {

std::string BrowseFolder(MainView& owner, const std::string& prompt, unsigned flags) {
  return owner.ShowFolderBrowser(prompt, flags | kBrowseReturnOnlyFsDirs).value_or(std::string());
}

}  // namespace velmora::window
