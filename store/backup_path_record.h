#pragma once

#include <string>

#include "platform/private_folder.h"
#include "platform/result.h"

// ruta.txt, in each working directory's backup folder: the directory's
// canonical path and a line break. It tells a person looking in whose backups
// these are, and two directories apart should the short hashes of their
// folder names ever meet.
namespace velmora::store {

inline constexpr const char* kBackupPathName = "ruta.txt";

// Checks that `folder` keeps the backups of `canonicalWorkDir`. A record is
// whole when it ends in its line break: one without it (empty included) is
// what a kill during its first writing left, and, like a missing one, is
// written whole when `create` and passes otherwise. A whole record naming
// another directory fails, with a Spanish sentence saying so.
platform::Result CheckBackupPathRecord(const platform::PrivateFolder& folder,
                                       const std::string& canonicalWorkDir, bool create);

}  // namespace velmora::store
