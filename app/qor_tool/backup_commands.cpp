#include "backup_commands.h"

#include <cstddef>

#include "platform/data_folder.h"
#include "qor_tool.h"
#include "shell_quote.h"
#include "store/backup.h"
#include "store/file_state.h"
#include "store/message_text.h"
#include "store/restore.h"

namespace velmora::qor_tool {
namespace {

using velmora::store::BackupEntry;
using velmora::store::Backups;
using velmora::store::kWorkFileCount;
using velmora::store::kWorkFileNames;
using velmora::store::Quoted;

// 2026-12-30T064339.123456Z reads as 30/12/2026 06:43:39 UTC.
std::string DateOf(const std::string& name) {
  if (name.size() < 17) return name;
  return name.substr(8, 2) + "/" + name.substr(5, 2) + "/" + name.substr(0, 4) + " " +
         name.substr(11, 2) + ":" + name.substr(13, 2) + ":" + name.substr(15, 2) + " UTC";
}

std::string FilesOf(const BackupEntry& entry) {
  if (!entry.readable) return "dañada: no se puede leer su índice";
  std::string kept;
  std::string missing;
  for (std::size_t i = 0; i < kWorkFileCount; ++i) {
    std::string& list = entry.present[i] ? kept : missing;
    if (!list.empty()) list += ", ";
    list += kWorkFileNames[i];
  }
  std::string files = kept;
  if (kept.empty()) {
    files = "falta " + missing;
  } else if (!missing.empty()) {
    files += "; falta " + missing;
  }
  // Never the default of restaurar: it holds the state a restore replaced.
  if (!entry.restoring.empty()) files += " (antes de restaurar " + entry.restoring + ")";
  return files;
}

int ListBackups(const std::string& workDir, std::ostream& out, std::ostream& err) {
  const Backups backups;
  std::vector<BackupEntry> entries;
  if (velmora::platform::Result listed = backups.List(workDir, entries); !listed) {
    err << listed.reason() << '\n';
    return kExitBackupFailure;
  }
  if (entries.empty()) {
    out << "No hay copias de " << Quoted(workDir) << ".\n";
    return kExitSuccess;
  }
  out << "Copias de " << Quoted(workDir) << ", en " << Quoted(backups.FolderPath(workDir))
      << ", de la más antigua a la más reciente:\n";
  for (const BackupEntry& entry : entries) {
    out << "  " << entry.name << "  " << DateOf(entry.name) << "  " << FilesOf(entry) << '\n';
  }
  return kExitSuccess;
}

int Restore(const std::string& workDir, const std::string& entryName, std::ostream& out,
            std::ostream& err) {
  velmora::store::RestoreOutcome outcome;
  if (velmora::platform::Result restored =
          velmora::store::RestoreBackup(Backups(), workDir, entryName, outcome);
      !restored) {
    err << restored.reason() << '\n';
    return kExitBackupFailure;
  }
  out << "Se restauró la copia " << Quoted(outcome.restored) << " en " << Quoted(workDir) << ".\n";
  if (outcome.undo.empty()) {
    out << "No había ninguno de los tres archivos, así que no hay estado anterior que guardar.\n";
  } else {
    out << "Los archivos de antes quedaron en la copia " << Quoted(outcome.undo)
        << "; para deshacer la restauración: qor restore " << ShellQuoted(workDir) << ' '
        << ShellQuoted(outcome.undo) << '\n';
  }
  return kExitSuccess;
}

}  // namespace

std::optional<int> RunBackupCommand(const std::vector<std::string>& args, std::ostream& out,
                                    std::ostream& err) {
  // copias and restaurar: the names scripts used before the verbs were English.
  const bool list = !args.empty() && (args[0] == "backups" || args[0] == "copias");
  const bool restore = !args.empty() && (args[0] == "restore" || args[0] == "restaurar");
  if (!list && !restore) return std::nullopt;
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  for (const std::string& arg : rest) {
    if (arg == "--help" || arg == "-h") {
      PrintBackupUsage(out);
      return kExitSuccess;
    }
  }
  const bool countFits = restore ? (rest.size() == 1 || rest.size() == 2) : rest.size() == 1;
  bool empty = false;
  for (const std::string& arg : rest) empty = empty || arg.empty();
  if (!countFits || empty) {
    err << "qor: "
        << (restore ? "restore necesita la carpeta de trabajo y, si se quiere, el "
                      "nombre de una copia."
                    : "backups necesita exactamente una carpeta de trabajo.")
        << "\n\n";
    PrintBackupUsage(err);
    return kExitUsage;
  }
  if (!restore) return ListBackups(rest[0], out, err);
  return Restore(rest[0], rest.size() == 2 ? rest[1] : std::string(), out, err);
}

void PrintBackupUsage(std::ostream& stream) {
  stream << "Copias de seguridad:\n"
            "  qor backups CARPETA      (también: qor copias)\n"
            "  qor restore CARPETA [COPIA]      (también: qor restaurar)\n"
            "\n"
            "Antes de cada grabación Velmora guarda una copia de seguridad de Qorconf.cfg,\n"
            "Qorconex.cfg y config.ini (cifrados tal como están), una carpeta por cada\n"
            "carpeta de trabajo, en "
         << Quoted(velmora::platform::BackupRootDirectory())
         << ".\n"
            "backups muestra las de una carpeta de trabajo; restore repone la COPIA indicada\n"
            "(si no se indica, la más reciente hecha al grabar), guardando antes una copia del\n"
            "estado actual para poder deshacerlo. Esas copias, marcadas «antes de restaurar»\n"
            "en la lista, solo se reponen por su nombre; así, repetir una restauración que se\n"
            "interrumpió la termina. Código de salida 4: no se pudo listar o restaurar.\n";
}

}  // namespace velmora::qor_tool
