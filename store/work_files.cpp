#include "store/work_files.h"

#include "platform/file_system.h"

namespace velmora::store {

std::string WorkFilePath(std::string_view workDir, std::string_view fileName) {
  std::string path(workDir);
  if (path.empty() || path.back() != kPathSeparator) path.push_back(kPathSeparator);
  path.append(fileName);
  return path;
}

bool FileExists(const std::string& path) { return platform::FileExists(path); }

}  // namespace velmora::store
