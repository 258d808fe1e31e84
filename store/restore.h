#pragma once

#include <string>

#include "platform/result.h"
#include "store/backup.h"

namespace velmora::store {

struct RestoreOutcome {
  std::string restored;  // the entry put back
  std::string undo;      // the entry holding the state before; empty when there was none
};

// Puts the three files of an entry back into `workDir`: each present one
// replaced whole, with the permission bits it had (never set-uid, set-gid,
// sticky, or writable by group or others), each noted missing removed. When
// `entryName` is empty, the newest entry made by a save: the copies restores
// make are never the default. First the entry is read and checked, then the
// files as they are now are kept as a new entry (noting the entry restored),
// so the restore can be undone; files in a state that cannot be kept stop it
// before anything changes. Failure reasons are whole Spanish sentences.
platform::Result RestoreBackup(const Backups& backups, const std::string& workDir,
                               const std::string& entryName, RestoreOutcome& outcome);

}  // namespace velmora::store
