#pragma once

#include <sys/stat.h>

#include <string>

// POSIX only, internal to the platform layer: whose a file is, and what a
// refused mode change means, on volumes that map owners and keep no modes.
namespace velmora::platform {

// True when `status`, of the file at `path`, is this user's as far as its
// volume can say: owned by our user, or by the one owner that the volume
// gives a file we create in the same folder (asked of a file made and
// removed at once). FAT, exFAT, shares and other mounts that map owners
// show one fixed owner for every file, whoever made it: there ownership
// tells nothing, and the file is judged by its other checks alone. An
// ordinary volume, or an id-mapped mount, still tells users apart, and so
// does this rule.
bool OwnedByUs(const struct stat& status, const std::string& path);

// True when a failed fchmod() of a file we have just created means that its
// volume keeps no permission bits: FAT refuses a change it cannot store, a
// FUSE volume may not implement it, and only there can the owner of a new
// file be refused. Going on is safe where the file was created owner-only:
// the bits it has are never wider than those it was to get back.
bool VolumeKeepsNoModes(int errorNumber);

}  // namespace velmora::platform
