/*
 * Takes a snapshot of the work files and compares two snapshots to find what changed between them.
 * Read fills one state per file, and ChangesSince pairs the states by index, so both snapshots
 * rely on the order of kWorkFileNames. The comparison uses kind, size and digest but not the kept
 * bytes, so it still works after DropContents.
 */
#include "store/file_state.h"

#include <optional>

#include "store/work_files.h"

namespace velmora::store {
namespace {

using platform::FileKind;

// The present kind decides first; the same kind of absence or obstacle on both sides is no change.
std::optional<FileChange> ChangeOf(const WorkFileState& before, const WorkFileState& now) {
  switch (now.kind) {
    case FileKind::kMissing:
      if (before.kind == FileKind::kMissing) return std::nullopt;
      return FileChange::kVanished;
    case FileKind::kNotRegular:
      if (before.kind == FileKind::kNotRegular) return std::nullopt;
      return FileChange::kNotAFile;
    case FileKind::kUnreadable:
      if (before.kind == FileKind::kUnreadable) return std::nullopt;
      return FileChange::kUnreadable;
    case FileKind::kRegular:
      break;
  }
  if (before.kind != FileKind::kRegular) {
    // A file that was unreadable or not regular before has no earlier digest to compare, so it
    // counts as modified even if its bytes never changed.
    return before.kind == FileKind::kMissing ? FileChange::kAppeared : FileChange::kModified;
  }
  if (before.identity.size != now.identity.size || before.digest != now.digest) {
    return FileChange::kModified;
  }
  return std::nullopt;
}

}  // namespace

const std::array<const char*, kWorkFileCount> kWorkFileNames{
    kParametersFileName, kConnectionsFileName, kMailUserFileName};

WorkFilesState WorkFilesState::Read(const std::string& workDir) {
  WorkFilesState state;
  state.workDir_ = workDir;
  state.taken_ = true;
  for (std::size_t i = 0; i < kWorkFileCount; ++i) {
    platform::FileSnapshot snapshot =
        platform::ReadFileSnapshot(WorkFilePath(workDir, kWorkFileNames[i]));
    WorkFileState& file = state.files_[i];
    file.kind = snapshot.kind;
    file.identity = snapshot.identity;
    file.reason = std::move(snapshot.reason);
    if (file.kind == FileKind::kRegular) {
      // The digest must be taken before the next line moves the bytes away.
      file.digest = platform::Sha256Of(snapshot.bytes);
      file.bytes = std::move(snapshot.bytes);
    }
  }
  return state;
}

bool WorkFilesState::AllMissing() const {
  for (const WorkFileState& file : files_) {
    if (file.kind != FileKind::kMissing) return false;
  }
  return true;
}

void WorkFilesState::DropContents() {
  // Swapping with an empty temporary gives the memory back, where clear() could keep the capacity.
  for (WorkFileState& file : files_) std::string().swap(file.bytes);
}

void WorkFilesState::TakeFile(std::size_t index, const WorkFilesState& later) {
  files_[index] = later.files_[index];
}

// The names in the result point into kWorkFileNames, not into either snapshot.
std::vector<ChangedFile> WorkFilesState::ChangesSince(const WorkFilesState& earlier) const {
  std::vector<ChangedFile> changes;
  for (std::size_t i = 0; i < kWorkFileCount; ++i) {
    if (const auto change = ChangeOf(earlier.files_[i], files_[i])) {
      changes.push_back(ChangedFile{kWorkFileNames[i], *change});
    }
  }
  return changes;
}

}  // namespace velmora::store
