#pragma once

#include <string>
#include <string_view>

// A new file that only its owner may read or write, for a file holding a key.
namespace velmora::platform {

enum class NewFileOutcome { kCreated, kAlreadyThere, kFolderFailed, kCreateFailed, kWriteFailed };

// Creates the file `path` holding `contents`, owner-only (0600 on POSIX, a
// protected owner-only DACL on Windows), after each of its missing folders,
// owner-only as well (0700); existing folders stay as they are. Whatever is
// at `path`, before the call or appearing during it, is never replaced:
// kAlreadyThere. The file is synced before kCreated. On kFolderFailed and
// kCreateFailed `reason` is the system's reason; after kWriteFailed no
// partial file is left.
NewFileOutcome CreateOwnerOnlyFile(const std::string& path, std::string_view contents,
                                   std::string& reason);

}  // namespace velmora::platform
