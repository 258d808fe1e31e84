#pragma once

#include <string>

#include "platform/result.h"
#include "store/backup.h"

namespace velmora::store {

struct RestoreOutcome {
  std::string restored;  // the entry put back
  std::string undo;      // the entry holding the state before; empty when there was none
};

// Puts the three files of an entry (the newest when `entryName` is empty)
// back into `workDir`: each present one replaced whole, with the permission
// bits it had (never set-uid, set-gid, sticky, or writable by group or
// others), each noted missing removed. First the entry is read and checked, then the files as they
// are now are kept as a new entry, so the restore can be undone; files in a state that cannot be
// kept stop it before anything changes. Failure reasons are whole Spanish sentences.
platform::Result RestoreBackup(const Backups& backups, const std::string& workDir,
                               const std::string& entryName, RestoreOutcome& outcome);

}  // namespace velmora::store
