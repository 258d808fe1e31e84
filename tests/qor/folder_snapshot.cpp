/*
 * Walks a folder recursively and maps each entry's relative path to its content or a marker, so
 * two snapshots compare with ==.
 */
#include "folder_snapshot.h"

#include <filesystem>

#include "tests/support/file_contents.h"

namespace qor_test {

FolderSnapshot Snapshot(const std::string& folder) {
  FolderSnapshot snapshot;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    const std::string name = std::filesystem::relative(entry.path(), folder).string();
    // An unreadable file gets a marker instead of stopping the walk.
    snapshot[name] =
        entry.is_directory()
            ? "<folder>"
            : velmora::testing::TryReadText(entry.path().string()).value_or("<unreadable>");
  }
  return snapshot;
}

}  // namespace qor_test
