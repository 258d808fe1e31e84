#pragma once

#include <string>

// The names inside a working directory's backup folder: an entry is named
// for the time it was taken, so that the names sort oldest first, and is
// written under a temporary name that no listing takes for an entry.
namespace velmora::store {

// Starts every name written under before it is renamed into place.
inline constexpr const char* kBackupTemporaryPrefix = ".nueva-";

// An entry's name: 2026-12-30T064339.123456Z, perhaps with -N after it.
bool IsBackupEntryName(const std::string& name);

// The name of an entry taken now, to the microsecond, in UTC.
std::string BackupTimestampName();

}  // namespace velmora::store
