#include "store/restore.h"

#include <array>
#include <utility>
#include <vector>

#include "platform/file_snapshot.h"
#include "platform/file_system.h"
#include "store/file_state.h"
#include "store/message_text.h"
#include "store/work_files.h"

namespace velmora::store {
namespace {

using platform::Result;

// Without a name, the newest entry a save made: the files as they were
// before the last save. The copies restores make of the state they replace
// are passed over, so that running a restore again after one that was killed
// half-way (whose own copy is then the newest) finishes it instead of
// putting back the half-restored files; such a copy is restored by its name.
Result ChooseEntry(const Backups& backups, const std::string& workDir, const std::string& entryName,
                   std::string& chosen) {
  if (!entryName.empty()) {
    chosen = entryName;
    return Result::Success();
  }
  std::vector<BackupEntry> entries;
  if (Result listed = backups.List(workDir, entries); !listed) return listed;
  bool restoreCopies = false;
  for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
    if (!entry->readable) continue;
    if (!entry->restoring.empty()) {
      restoreCopies = true;
      continue;
    }
    chosen = entry->name;
    return Result::Success();
  }
  if (restoreCopies) {
    return Failed("No hay copias de " + Quoted(workDir) +
                  " hechas al grabar; las hechas antes de una restauración se restauran "
                  "indicando su nombre.");
  }
  return Failed("No hay copias de " + Quoted(workDir) + " en " +
                Quoted(backups.FolderPath(workDir)) + ".");
}

// The bits a restored file gets: the permission bits its index notes, which
// a save of ours took from the file, but never set-uid, set-gid or sticky
// and never writable by group or others. The index is only a file: whatever
// it claims, a restore hands the working files to no one.
unsigned RestoredMode(unsigned noted) { return noted & 0755; }

}  // namespace

Result RestoreBackup(const Backups& backups, const std::string& workDir,
                     const std::string& entryName, RestoreOutcome& outcome) {
  outcome = RestoreOutcome{};
  if (!platform::IsFolder(workDir)) {
    return Failed("La carpeta de trabajo " + Quoted(workDir) +
                  " no existe o no es una carpeta: no se ha restaurado nada.");
  }
  std::string chosen;
  if (Result found = ChooseEntry(backups, workDir, entryName, chosen); !found) return found;
  // Read whole before the copy of the present state: that copy may make the
  // oldest entry go.
  std::array<KeptFile, kWorkFileCount> kept{};
  if (Result read = backups.Read(workDir, chosen, kept); !read) return read;

  const WorkFilesState now = WorkFilesState::Read(workDir);
  std::string undo;
  if (Result saved = backups.Make(now, undo, chosen); !saved) {
    return Failed(
        "No se ha restaurado nada: antes hay que guardar una copia de los archivos "
        "actuales, y no se pudo. " +
        saved.reason());
  }

  std::vector<std::string> done;
  for (std::size_t i = 0; i < kWorkFileCount; ++i) {
    const std::string path = WorkFilePath(workDir, kWorkFileNames[i]);
    const KeptFile& file = kept[i];
    const Result changed =
        file.present ? platform::ReplaceFileContents(path, file.bytes, RestoredMode(file.mode))
                     : platform::RemoveFile(path, platform::Removal::kDurable);
    if (!changed) {
      std::string sentence =
          FailedBecause(
              "No se pudo " + std::string(file.present ? "reponer " : "borrar ") + Quoted(path),
              changed)
              .reason();
      if (!done.empty()) {
        sentence += " Ya se habían restaurado:";
        for (const std::string& name : done) sentence += " " + name;
        sentence += ".";
      }
      if (!undo.empty()) {
        sentence += " El estado anterior está en la copia " + Quoted(undo) + ".";
      }
      return Failed(sentence);
    }
    done.push_back(kWorkFileNames[i]);
  }
  outcome.restored = chosen;
  outcome.undo = undo;
  return Result::Success();
}

}  // namespace velmora::store
