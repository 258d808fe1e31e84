#include "store/backup_path_record.h"

#include "store/backup_entry_name.h"
#include "store/message_text.h"
#include "store/work_files.h"

namespace velmora::store {
namespace {

using platform::EntryKind;
using platform::PrivateFolder;
using platform::Result;

std::string RecordPath(const PrivateFolder& folder) {
  return folder.path() + kPathSeparator + kBackupPathName;
}

// Puts the record in place whole: written under a temporary name, synced,
// renamed over the old one, the folder synced. A kill leaves the old record
// or the new one, and at worst a temporary that the next save clears.
Result WritePathRecord(const PrivateFolder& folder, const std::string& canonicalWorkDir) {
  Result written = Result::Failure("no se pudo elegir un nombre");
  for (int attempt = 0; attempt < 10; ++attempt) {
    const std::string temporary =
        std::string(kBackupTemporaryPrefix) + "ruta-" + BackupTimestampName();
    written = folder.ReplaceWholeFile(kBackupPathName, temporary, canonicalWorkDir + "\n");
    if (written) return written;
    EntryKind kind = EntryKind::kMissing;
    if (!folder.KindOf(temporary, kind) || kind == EntryKind::kMissing) break;
  }
  return FailedBecause("No se pudo escribir " + Quoted(RecordPath(folder)), written);
}

}  // namespace

Result CheckBackupPathRecord(const PrivateFolder& folder, const std::string& canonicalWorkDir,
                             bool create) {
  EntryKind kind = EntryKind::kMissing;
  if (Result looked = folder.KindOf(kBackupPathName, kind); !looked) {
    return FailedBecause("No se pudo examinar " + Quoted(RecordPath(folder)), looked);
  }
  if (kind == EntryKind::kMissing) {
    return create ? WritePathRecord(folder, canonicalWorkDir) : Result::Success();
  }
  std::string recorded;
  if (Result read = folder.ReadFile(kBackupPathName, recorded, 64 * 1024); !read) {
    return FailedBecause("No se pudo leer " + Quoted(RecordPath(folder)), read);
  }
  if (!recorded.ends_with('\n')) {
    return create ? WritePathRecord(folder, canonicalWorkDir) : Result::Success();
  }
  recorded.pop_back();
  if (recorded != canonicalWorkDir) {
    return Result::Failure("La carpeta de copias " + Quoted(folder.path()) +
                           " guarda las de otra carpeta de trabajo, " + Quoted(recorded) + ".");
  }
  return Result::Success();
}

}  // namespace velmora::store
