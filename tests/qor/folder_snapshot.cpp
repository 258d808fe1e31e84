#include "folder_snapshot.h"

#include "file_bytes.h"

#include <filesystem>

namespace qor_test {

FolderSnapshot Snapshot(const std::string& folder) {
  FolderSnapshot snapshot;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    const std::string name = std::filesystem::relative(entry.path(), folder).string();
    snapshot[name] = entry.is_directory() ? "<folder>" : ReadBytes(entry.path()).value_or("<unreadable>");
  }
  return snapshot;
}

}  // namespace qor_test
