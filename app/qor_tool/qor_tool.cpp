#include "qor_tool.h"

#include <iostream>
#include <string>
#include <vector>

#include "backup_commands.h"
#include "command_line.h"
#include "data_commands.h"
#include "doctor_command.h"
#include "key_file.h"
#include "library_setting.h"
#include "platform/cipher_library.h"
#include "platform/file_snapshot.h"
#include "platform/file_system.h"
#include "platform/process_hardening.h"
#include "platform/settings.h"
#include "settings_init.h"
#include "store/file_key.h"
#include "store/message_text.h"

namespace velmora::qor_tool {
namespace {

using velmora::store::FileKey;
using velmora::store::Quoted;

void PrintUsage(std::ostream& stream) {
  stream << "Uso:\n"
            "  qor encrypt [--settings ARCHIVO | --key-file ARCHIVO] ORIGEN DESTINO\n"
            "  qor decrypt [--settings ARCHIVO | --key-file ARCHIVO] ORIGEN DESTINO\n"
            "  qor init [--library BIBLIOTECA]\n"
            "  qor --help\n"
            "\n"
            "encrypt cifra ORIGEN en DESTINO y decrypt lo descifra, con la clave FileKey de la\n"
            "sección [Cipher] de "
         << velmora::platform::SettingsFilePath()
         << ",\n"
            "del archivo de ajustes dado con --settings, o de la primera línea del archivo\n"
            "dado con --key-file. La clave nunca se escribe en la línea de órdenes.\n"
            "init crea ese archivo de ajustes con una clave aleatoria si aún no existe; con\n"
            "--library anota además en su entrada Library= la ruta completa de la biblioteca\n"
            "de cifrado del sistema QOR, tras comprobar que lo es. Sin esa entrada se busca\n"
         << velmora::platform::kCipherLibraryName
         << " junto al programa y, en Windows, en las carpetas del sistema y en\n"
            "las de PATH (en Linux, en la carpeta lib/velmora de la instalación); nunca en la\n"
            "carpeta actual.\n"
            "\n"
            "Códigos de salida: 0 éxito; 1 fallo al cifrar o descifrar; 2 uso incorrecto;\n"
            "3 clave o archivo de ajustes no utilizable.\n"
            "\n";
  PrintDataUsage(stream);
  PrintBackupUsage(stream);
  stream << "\n";
  PrintDoctorUsage(stream);
}

// The key the command line points at; on failure `problem` names the file.
bool LoadKey(const CommandLine& line, FileKey& key, std::string& problem) {
  switch (line.keySource) {
    case KeySource::kKeyFile:
      return ReadKeyFile(line.keyPath, key, problem);
    case KeySource::kSettingsFile:
      key = FileKey::FromSettingsFile(line.keyPath);
      break;
    case KeySource::kUserSettings:
      key = FileKey::FromSettings();
      break;
  }
  problem = key.problem();
  return key.valid();
}

// Whether the call wrote its destination. What the library returns means
// nothing (some return anything at all), so the call is judged by its
// effect: a destination that is now a file, and another file or other bytes
// than the one that stood there before.
bool Wrote(const velmora::platform::FileSnapshot& before,
           const velmora::platform::FileSnapshot& after) {
  using velmora::platform::FileKind;
  if (after.kind != FileKind::kRegular) return false;
  return before.kind != FileKind::kRegular || before.identity != after.identity ||
         before.bytes != after.bytes;
}

// The folder of `path` as the flush takes it: the current folder when the
// path names none.
std::string FolderOf(const std::string& path) {
#ifdef _WIN32
  const std::size_t separator = path.find_last_of("\\/");
#else
  const std::size_t separator = path.find_last_of('/');
#endif
  if (separator == std::string::npos) return ".";
  return separator == 0 ? path.substr(0, 1) : path.substr(0, separator);
}

int RunCipher(const CommandLine& line, std::ostream& err) {
  FileKey key;
  std::string problem;
  if (!LoadKey(line, key, problem)) {
    err << problem << '\n';
    return kExitKeyProblem;
  }
  // The library is loaded here, at run time, as velmora loads it: a tool
  // that could not start without it could not even run init.
  const bool encrypt = line.command == Command::kEncrypt;
  const auto call = encrypt ? &velmora::platform::EncipherFile : &velmora::platform::DecipherFile;
  const velmora::platform::FileSnapshot before =
      velmora::platform::ReadFileSnapshot(line.destination);
  velmora::platform::Result done = call(line.source, line.destination, key.text());
  if (done && !Wrote(before, velmora::platform::ReadFileSnapshot(line.destination))) {
    done = velmora::platform::Result::Failure(
        encrypt ? "la biblioteca de cifrado no escribió el archivo cifrado (el origen falta, no es "
                  "un archivo normal del usuario o no se pudo escribir el destino)"
                : "el archivo falta, está dañado o fue cifrado con otra clave, o no se pudo "
                  "escribir su forma descifrada");
  }
  if (!done) {
    err << (encrypt ? "No se pudo cifrar " : "No se pudo descifrar ") << Quoted(line.source)
        << " en " << Quoted(line.destination) << ": " << done.reason() << ".\n";
    return kExitCipherFailure;
  }
  // The library need not flush what it wrote: the tool's output is on disk,
  // under its name, before the tool says it is done.
  if (const velmora::platform::Result flushed = velmora::platform::FlushFile(line.destination);
      !flushed) {
    err << "No se pudo asegurar en el disco " << Quoted(line.destination) << ": "
        << flushed.reason() << ".\n";
    return kExitCipherFailure;
  }
  velmora::platform::FlushFolder(FolderOf(line.destination));
  return kExitSuccess;
}

int RunInit(const CommandLine& line, std::ostream& out, std::ostream& err) {
  const std::string path = velmora::platform::SettingsFilePath();
  std::string problem;
  std::string library;
  if (!line.library.empty() && !CheckLibraryToWrite(line.library, library, problem)) {
    err << problem << '\n';
    return kExitKeyProblem;
  }
  const InitOutcome outcome = CreateSettingsFile(path, problem);
  if (outcome == InitOutcome::kFailed) {
    err << problem << '\n';
    return kExitKeyProblem;
  }
  if (!line.library.empty() && !WriteLibrary(path, library, outcome, problem)) {
    err << problem << '\n';
    return kExitKeyProblem;
  }
  out << (outcome == InitOutcome::kCreated
              ? "Se creó el archivo de ajustes " + Quoted(path) + " con una clave nueva"
              : "El archivo de ajustes " + Quoted(path) + " ya existe; se conserva su clave")
      << (line.library.empty()
              ? std::string(outcome == InitOutcome::kCreated ? ".\n" : " y no se ha modificado.\n")
              : ". Su entrada Library= es ahora " + Quoted(library) + ".\n");
  return kExitSuccess;
}

// show, set and diff, once the key is there.
int RunDataCommand(const CommandLine& line, std::istream& in, std::ostream& out,
                   std::ostream& err) {
  FileKey key;
  std::string problem;
  if (!LoadKey(line, key, problem)) {
    err << problem << '\n';
    return kExitKeyProblem;
  }
  if (line.command == Command::kShow) return RunShow(line, key, out, err);
  if (line.command == Command::kSet) return RunSet(line, key, in, out, err);
  return RunDiff(line, key, out, err);
}

}  // namespace

int RunQorTool(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  return RunQorTool(argc, argv, std::cin, out, err);
}

int RunQorTool(int argc, const char* const* argv, std::istream& in, std::ostream& out,
               std::ostream& err) {
  // Before any key is read: no core file or debugger of the user sees it.
  static_cast<void>(velmora::platform::MakeProcessUndumpable());
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
  if (const auto code = RunBackupCommand(args, out, err)) return *code;
  if (const auto code = RunDoctorCommand(args, out, err)) return *code;
  std::string error;
  const auto line = ParseCommandLine(args, error);
  if (!line) {
    err << "qor: " << error << "\n\n";
    PrintUsage(err);
    return kExitUsage;
  }
  switch (line->command) {
    case Command::kHelp:
      PrintUsage(out);
      return kExitSuccess;
    case Command::kInit:
      return RunInit(*line, out, err);
    case Command::kShow:
    case Command::kSet:
    case Command::kDiff:
      return RunDataCommand(*line, in, out, err);
    case Command::kEncrypt:
    case Command::kDecrypt:
      break;
  }
  return RunCipher(*line, err);
}

}  // namespace velmora::qor_tool
