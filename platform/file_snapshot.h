#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/result.h"

// Whole-file reads that also tell what the file is, and the writes that put a
// kept copy back. For files of the working directory, which other programs
// may change at any time.
namespace velmora::platform {

// Who a file is on disk: a file replaced by another (even with the same
// bytes) has another identity.
struct SnapshotIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t modifiedNs = 0;  // since the epoch
  unsigned mode = 0;            // permission bits

  bool operator==(const SnapshotIdentity&) const = default;
};

enum class FileKind {
  kMissing,     // nothing there (or a part of the path is not a folder)
  kRegular,     // a file, read whole
  kNotRegular,  // a folder, device, pipe...: nothing a copy could keep
  kUnreadable,  // a file that could not be read (see reason)
};

struct FileSnapshot {
  FileKind kind = FileKind::kMissing;
  SnapshotIdentity identity;  // kRegular only
  std::string bytes;          // kRegular only
  std::string reason;         // kNotRegular / kUnreadable: short Spanish text
};

// Files beyond this size are not read (kUnreadable): no working file comes
// near it, and a copy must fit in memory.
inline constexpr std::uint64_t kSnapshotSizeLimit = 64ull * 1024 * 1024;

// Reads the file as it is now. A link is followed, as the program's own
// reads follow it; what it leads to must be a regular file.
FileSnapshot ReadFileSnapshot(const std::string& path);

// `path` made absolute, with its links resolved while it exists; otherwise
// made absolute and tidied by its text alone ("." and empty parts dropped,
// ".." taking back the part before it, no separator at the end).
std::string CanonicalPath(const std::string& path);

// True when `path` names a folder (following links).
bool IsFolder(const std::string& path);

// Selects the removal below over file_system.h's RemoveFile(path), which
// fails on a missing entry and syncs nothing.
enum class Removal {
  kDurable,  // no entry is success; the folder is synced afterwards
};

// Removes the entry at `path` unless it is a folder, as `removal` says.
// Putting back a copy uses it, where "not there" is the state wanted.
Result RemoveFile(const std::string& path, Removal removal);

}  // namespace velmora::platform
