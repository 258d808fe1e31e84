#include "doctor_command.h"

#include <sodium.h>

#include <array>
#include <string_view>

#include "platform/cipher_library.h"
#include "platform/data_folder.h"
#include "platform/file_snapshot.h"
#include "platform/private_folder.h"
#include "qor_tool.h"
#include "store/file_key.h"
#include "store/message_text.h"
#include "store/work_files.h"

namespace velmora::qor_tool {
namespace {

using velmora::platform::CipherLibraryStatus;
using velmora::platform::PrivateFolder;
using velmora::platform::Result;
using velmora::store::FileKey;
using velmora::store::Quoted;

// No record file comes near this; a larger one is no working file.
constexpr std::uint64_t kPlainLimit = 16 * 1024 * 1024;

constexpr const char* kGood = "  bien:  ";
constexpr const char* kBad = "  FALLO: ";

// Prints the check's outcome; false when it failed.
bool Report(std::ostream& out, bool good, const std::string& text) {
  out << (good ? kGood : kBad) << text << '\n';
  return good;
}

bool CheckLibrary(std::ostream& out) {
  const CipherLibraryStatus status = velmora::platform::CipherLibraryState();
  out << "Biblioteca de cifrado\n";
  if (!status.configured.empty()) {
    out << "  La indica la entrada Library= de " << Quoted(status.settingsFile) << ".\n";
  } else {
    out << "  " << Quoted(status.settingsFile) << " no tiene la entrada Library=; se busca "
        << Quoted(velmora::platform::kCipherLibraryName) << " en estas carpetas, por orden:\n";
    for (const std::string& folder : status.searched) out << "    " << Quoted(folder) << '\n';
  }
  if (!status.loaded) return Report(out, false, status.problem + ".");
  bool good = Report(out, true, "se carga " + Quoted(status.path) + ".");
  good = Report(out, status.encryptFound,
                std::string("la función EncryptFile ") +
                    (status.encryptFound ? "está." : "no está.")) &&
         good;
  good = Report(out, status.decryptFound,
                std::string("la función DecryptFile ") +
                    (status.decryptFound ? "está." : "no está.")) &&
         good;
  return good;
}

bool CheckKey(std::ostream& out, FileKey& key) {
  out << "Clave de cifrado\n";
  key = FileKey::FromSettings();
  // The key itself is never shown.
  return Report(out, key.valid(),
                key.valid() ? "la entrada FileKey se puede leer y es válida." : key.problem());
}

// A fresh owner-only folder of ours, below the user's data folder.
Result MakeScratchFolder(PrivateFolder& scratch) {
  PrivateFolder base;
  const std::string data = velmora::platform::UserDataDirectory();
  if (data.empty()) return Result::Failure("no se sabe cuál es la carpeta de datos del usuario");
  if (Result opened = base.OpenBase(data, true); !opened) return opened;
  PrivateFolder ours;
  if (Result opened = base.OpenChild(velmora::platform::kDataFolderName, true, ours); !opened) {
    return opened;
  }
  std::array<unsigned char, 8> random{};
  randombytes_buf(random.data(), random.size());
  std::array<char, 2 * random.size() + 1> hex{};
  sodium_bin2hex(hex.data(), hex.size(), random.data(), random.size());
  return ours.CreateChild(std::string("diagnostico-") + hex.data(), scratch);
}

// Removes the scratch folder and all in it when it goes.
class ScratchFolder {
 public:
  Result Create() { return MakeScratchFolder(folder_); }
  ~ScratchFolder() {
    if (!folder_.isOpen()) return;
    const std::string path = folder_.path();
    const std::size_t separator = path.find_last_of(velmora::store::kPathSeparator);
    PrivateFolder parent;
    if (separator == std::string::npos || !parent.OpenBase(path.substr(0, separator), false).ok()) {
      return;
    }
    folder_ = PrivateFolder();
    static_cast<void>(parent.RemoveTree(path.substr(separator + 1)));
  }
  const PrivateFolder& folder() const { return folder_; }
  std::string File(const std::string& name) const {
    return velmora::store::WorkFilePath(folder_.path(), name);
  }

 private:
  PrivateFolder folder_;
};

// Enciphers `plain` (already in the scratch folder as `plainName`) over the
// copy of `cfg` and deciphers that into `backName`; `back` is what came
// back. False, with `problem`, when a call or a read fails.
bool EncipherAndBack(const ScratchFolder& scratch, const std::string& plainName,
                     const std::string& cfg, const std::string& backName, const FileKey& key,
                     std::string& back, std::string& problem) {
  Result step =
      velmora::platform::EncipherFile(scratch.File(plainName), scratch.File(cfg), key.text());
  if (!step) {
    problem = "al cifrarlo, " + step.reason();
    return false;
  }
  step = velmora::platform::DecipherFile(scratch.File(cfg), scratch.File(backName), key.text());
  if (!step) {
    problem = "al descifrar lo cifrado, " + step.reason();
    return false;
  }
  if (!scratch.folder().ReadFile(backName, back, kPlainLimit)) {
    problem = "el descifrado de lo cifrado no dejó datos";
    return false;
  }
  return true;
}

// As the read cycle does: decipher, encipher back, decipher again, and the
// same bytes must come back. Then as a save does: other bytes enciphered
// over the file must come back as they were written, not as the file held
// them before. The library may do what it likes to its source files, so
// each plain form is read as soon as it is made.
bool RoundTrip(const std::string& workDir, const std::string& cfg, const std::string& tmp,
               const ScratchFolder& scratch, const FileKey& key, std::ostream& out) {
  const velmora::platform::FileSnapshot original =
      velmora::platform::ReadFileSnapshot(velmora::store::WorkFilePath(workDir, cfg));
  if (original.kind == velmora::platform::FileKind::kMissing) {
    return Report(out, false, cfg + ": no está en la carpeta de trabajo.");
  }
  if (original.kind != velmora::platform::FileKind::kRegular) {
    return Report(out, false, cfg + ": no se pudo leer: " + original.reason + ".");
  }
  if (Result copied = scratch.folder().WriteNewFile(cfg, original.bytes); !copied) {
    return Report(out, false,
                  cfg + ": no se pudo copiar a la carpeta de prueba: " + copied.reason() + ".");
  }
  std::string plain;
  if (Result step =
          velmora::platform::DecipherFile(scratch.File(cfg), scratch.File(tmp), key.text());
      !step) {
    return Report(out, false, cfg + ": al descifrarlo, " + step.reason() + ".");
  }
  if (!scratch.folder().ReadFile(tmp, plain, kPlainLimit) || plain.empty()) {
    return Report(out, false, cfg + ": el descifrado no dejó datos en " + tmp + ".");
  }
  std::string back;
  std::string problem;
  if (!EncipherAndBack(scratch, tmp, cfg, cfg + ".vuelta", key, back, problem)) {
    return Report(out, false, cfg + ": " + problem + ".");
  }
  if (back != plain) {
    return Report(out, false,
                  cfg + ": descifrar, cifrar y descifrar no devuelve los mismos datos (" +
                      std::to_string(plain.size()) + " bytes la primera vez, " +
                      std::to_string(back.size()) + " la segunda).");
  }
  Report(out, true,
         cfg + ": descifrar, cifrar y descifrar devuelve los mismos " +
             std::to_string(plain.size()) + " bytes.");

  std::string changed = plain;
  for (char& c : changed) c = static_cast<char>(c ^ 0x5a);
  const std::string changedName = cfg + ".nuevo";
  if (Result written = scratch.folder().WriteNewFile(changedName, changed); !written) {
    return Report(out, false,
                  cfg + ": no se pudo escribir en la carpeta de prueba: " + written.reason() + ".");
  }
  if (!EncipherAndBack(scratch, changedName, cfg, changedName + ".vuelta", key, back, problem)) {
    return Report(out, false, cfg + ": con datos nuevos, " + problem + ".");
  }
  return Report(
      out, back == changed,
      cfg + (back == changed ? ": unos datos nuevos, cifrados y descifrados, vuelven tal cual."
                             : ": unos datos nuevos, cifrados y descifrados, no vuelven tal cual: "
                               "una grabación no quedaría escrita."));
}

bool CheckWorkDirectory(const std::string& workDir, const FileKey& key, std::ostream& out) {
  out << "Carpeta de trabajo " << Quoted(workDir)
      << " (se prueba sobre una copia; la carpeta no se toca)\n";
  if (!velmora::platform::IsFolder(workDir)) {
    return Report(out, false, "no es una carpeta, o no existe.");
  }
  ScratchFolder scratch;
  if (Result made = scratch.Create(); !made) {
    return Report(out, false, "no se pudo crear la carpeta de prueba: " + made.reason() + ".");
  }
  bool good = RoundTrip(workDir, velmora::store::kParametersFileName,
                        velmora::store::kParametersTemporaryName, scratch, key, out);
  good = RoundTrip(workDir, velmora::store::kConnectionsFileName,
                   velmora::store::kConnectionsTemporaryName, scratch, key, out) &&
         good;
  return good;
}

}  // namespace

std::optional<int> RunDoctorCommand(const std::vector<std::string>& args, std::ostream& out,
                                    std::ostream& err) {
  if (args.empty() || args[0] != "doctor") return std::nullopt;
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--help" || args[i] == "-h") {
      PrintDoctorUsage(out);
      return kExitSuccess;
    }
  }
  if (args.size() > 2 || (args.size() == 2 && args[1].empty())) {
    err << "qor: doctor admite como mucho una carpeta de trabajo.\n\n";
    PrintDoctorUsage(err);
    return kExitUsage;
  }
  bool good = CheckLibrary(out);
  FileKey key;
  good = CheckKey(out, key) && good;
  if (args.size() == 2) {
    if (good) {
      good = CheckWorkDirectory(args[1], key, out);
    } else {
      out << "Carpeta de trabajo " << Quoted(args[1]) << '\n';
      Report(out, false, "no se prueba: antes hay que resolver lo de arriba.");
    }
  }
  out << (good ? "Todo en orden.\n" : "Hay problemas: vea las líneas FALLO.\n");
  return good ? kExitSuccess : kExitDoctorFound;
}

void PrintDoctorUsage(std::ostream& stream) {
  stream << "Diagnóstico:\n"
            "  qor doctor [CARPETA]\n"
            "\n"
            "doctor dice qué biblioteca de cifrado se carga y de dónde (la entrada Library= de\n"
            "la sección [Cipher] del archivo de ajustes o, sin ella, la búsqueda), si tiene las\n"
            "funciones EncryptFile y DecryptFile y si la clave FileKey se puede leer. Con una\n"
            "CARPETA de trabajo, prueba además que Qorconf.cfg y Qorconex.cfg vuelven iguales\n"
            "al descifrarlos, cifrarlos y descifrarlos, y que unos datos nuevos cifrados sobre\n"
            "ellos vuelven tal cual, sobre copias en una carpeta privada: la carpeta de\n"
            "trabajo no se modifica. Código de salida 0 solo si todo está bien; 1 si algo\n"
            "falla.\n";
}

}  // namespace velmora::qor_tool
