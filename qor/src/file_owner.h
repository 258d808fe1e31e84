#pragma once

#include <sys/stat.h>

#include <string>

namespace qor {

// True when `info`, the file at `path`, is the caller's as far as its volume
// can tell: owned by the effective user, or by the one owner that the volume
// gives the files the caller makes in its folder. FAT, exFAT, shares and
// other mounts that map owners show one fixed owner for every file; there
// ownership tells nothing, and the file is judged by its other checks alone.
// A copy kept on purpose, since the library ships alone: it must stay in step
// with platform/volume_owner_posix.cpp.
bool OwnedByCaller(const struct stat& info, const std::string& path);

// True when a failed fchmod() of a file the caller has just created means
// that its volume keeps no permission bits (FAT refuses a change it cannot
// store; a FUSE volume may not implement it).
bool VolumeKeepsNoModes(int errorNumber);

}  // namespace qor
