#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace velmora::platform {

enum class EntryKind { kMissing, kFile, kFolder, kLink, kOther };

// An open folder of the user's own, reached one name at a time without ever
// following a symbolic link, so that a link planted in the tree can neither
// send a write elsewhere nor make a removal reach outside it. Folders it
// creates or opens below the base are the user's, owner-only (0700); files it
// creates are owner-only (0600) and synced before they count as written.
// Failure reasons are short Spanish texts to put into a sentence.
class PrivateFolder {
 public:
  PrivateFolder();
  ~PrivateFolder();
  PrivateFolder(PrivateFolder&& other) noexcept;
  PrivateFolder& operator=(PrivateFolder&& other) noexcept;
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;

  // Opens the folder at the absolute `path`, creating it and its missing
  // parents (0700) when `create`. Links along this path are followed: it is
  // where the user keeps their data, and it may well be a link of theirs.
  Result OpenBase(const std::string& path, bool create);

  // Opens the folder `name` inside this one, created when missing and
  // `create`. Refused when it is a link, not a folder, or another user's;
  // permission bits beyond 0700 are taken away.
  Result OpenChild(const std::string& name, bool create, PrivateFolder& child) const;

  // Creates the folder `name` inside this one (0700) and opens it; an
  // existing entry of that name is a failure (EEXIST), so that two writers
  // never share it.
  Result CreateChild(const std::string& name, PrivateFolder& child) const;

  Result KindOf(const std::string& name, EntryKind& kind) const;
  // The names of the entries, unsorted, without "." and "..".
  Result Names(std::vector<std::string>& names) const;
  Result ModifiedNs(const std::string& name, std::int64_t& modifiedNs) const;

  // Creates the file `name`, which must not exist, with `bytes`, synced.
  Result WriteNewFile(const std::string& name, std::string_view bytes) const;
  // Replaces the file `name` (or puts it there) whole: `bytes` go into the
  // new file `temporary`, which is synced and then renamed over `name`, and
  // the folder is synced. A kill at any moment leaves `name` as it was or as
  // it is to be, never part written; at worst `temporary` stays behind.
  Result ReplaceWholeFile(const std::string& name, const std::string& temporary,
                          std::string_view bytes) const;
  // Reads the regular file `name` whole (not through a link; at most `limit` bytes).
  Result ReadFile(const std::string& name, std::string& bytes, std::uint64_t limit) const;

  // Renames `from` to `to` in this folder; an existing `to` is never replaced.
  Result RenameNoReplace(const std::string& from, const std::string& to) const;
  // Removes `name` and, for a folder, everything in it; a link is removed
  // itself, never what it points to.
  Result RemoveTree(const std::string& name) const;
  // Makes the folder's entries (new, renamed, removed) durable.
  Result Sync() const;

  bool isOpen() const { return fd_ >= 0; }
  const std::string& path() const { return path_; }

 private:
  int fd_ = -1;  // a plain number here, so that no system header leaks out
  std::string path_;
};

}  // namespace velmora::platform
