#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/file_snapshot.h"
#include "platform/sha256.h"

// The three files of a working directory as they stand at one moment: what
// each is, who it is on disk, and the digest of its bytes. Taken after a load
// and after a save, and compared before the next save.
namespace velmora::store {

inline constexpr std::size_t kWorkFileCount = 3;

// Qorconf.cfg, Qorconex.cfg, config.ini: the order of every per-file array.
extern const std::array<const char*, kWorkFileCount> kWorkFileNames;

struct WorkFileState {
  platform::FileKind kind = platform::FileKind::kMissing;
  platform::SnapshotIdentity identity;  // kRegular only
  platform::Sha256Digest digest{};      // kRegular only
  std::string bytes;                    // kRegular only, unless dropped
  std::string reason;                   // kNotRegular / kUnreadable
};

enum class FileChange {
  kModified,    // other bytes than before
  kVanished,    // gone
  kAppeared,    // there now, missing before
  kNotAFile,    // a folder or the like now
  kUnreadable,  // cannot be read now
};

struct ChangedFile {
  const char* name;
  FileChange change;
};

class WorkFilesState {
 public:
  // Reads the three files of `workDir` now, bytes included.
  static WorkFilesState Read(const std::string& workDir);

  const WorkFileState& file(std::size_t index) const { return files_[index]; }
  const std::string& workDir() const { return workDir_; }
  bool taken() const { return taken_; }

  // True when none of the three is there.
  bool AllMissing() const;

  // Keeps what tells the files apart, not their bytes.
  void DropContents();

  // Takes file `index` as `later` holds it, the others staying as they are:
  // for a save that wrote some of the files and stopped.
  void TakeFile(std::size_t index, const WorkFilesState& later);

  // The files that differ from `earlier`, in file order. A file counts as
  // changed when it came or went, stopped being a readable file, or holds
  // other bytes: a file rewritten with the same bytes loses nothing when it
  // is overwritten, so a new identity alone is no change.
  std::vector<ChangedFile> ChangesSince(const WorkFilesState& earlier) const;

 private:
  std::array<WorkFileState, kWorkFileCount> files_{};
  std::string workDir_;
  bool taken_ = false;
};

}  // namespace velmora::store
