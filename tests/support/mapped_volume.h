#pragma once

#include <string>

#include "tests/support/scratch_directory.h"

namespace velmora::testing {

// The owner every file of a mapped volume shows: not the tests' own user.
inline constexpr unsigned kMappedVolumeUid = 65534;

// A FAT-family file system made fresh in an image file and mounted with a
// fixed owner (uid=, gid=), as an operator's USB stick or a share is: every
// file on it shows kMappedVolumeUid whoever made it, and the volume keeps no
// modes. Tried first with the kernel's own driver, then with its FUSE form.
// Needs root; when no way to mount works, `skipReason()` says why.
class MappedVolume {
 public:
  enum class Kind { kVfat, kExfat };

  explicit MappedVolume(Kind kind);
  ~MappedVolume();
  MappedVolume(const MappedVolume&) = delete;
  MappedVolume& operator=(const MappedVolume&) = delete;

  bool mounted() const { return !mountPoint_.empty(); }
  const std::string& skipReason() const { return skipReason_; }
  // A folder of its own on the volume, made fresh.
  const std::string& folder() const { return folder_; }
  // folder() + "/" + name
  std::string File(const std::string& name) const { return folder_ + "/" + name; }
  // How it was mounted ("vfat", "fusefat", ...), for the test's trace.
  const std::string& driver() const { return driver_; }

 private:
  ScratchDirectory scratch_;
  std::string image_;
  std::string loopDevice_;
  std::string mountPoint_;
  std::string folder_;
  std::string driver_;
  std::string skipReason_;
};

}  // namespace velmora::testing
