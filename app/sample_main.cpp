// velmora-sample [--force] FOLDER: writes a sample working directory.
// velmora-sample --default-folder: prints where the run command puts it.
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "app/sample_directory.h"
#include "store/failure_sink.h"
#include "store/file_key.h"

namespace {

// Prints each failure as one line on stderr, so main need not report again what the sink was told.
class StderrSink final : public velmora::store::FailureSink {
 public:
  void ShowFailure(const std::string& text) override { std::cerr << text << '\n'; }
};

// Returns 2, which main passes on as the exit code; the other failures in main end with 1.
int Usage() {
  std::cerr << "Uso: velmora-sample [--force] CARPETA\n"
               "     velmora-sample --default-folder\n"
               "Crea en CARPETA un directorio de trabajo de muestra (Qorconf.cfg, Qorconex.cfg,\n"
               "config.ini), cifrado con la clave FileKey de los ajustes de Velmora.\n"
               "--default-folder escribe la carpeta de muestra de la orden de ejecución\n"
               "(Velmora en la carpeta de documentos del usuario).\n";
  return 2;
}

// An unset variable and an empty one both come back as an empty string. The null test is needed
// because a std::string must not be built from a null pointer.
std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

}  // namespace

int main(int argc, char** argv) {
  // Recognised only as the sole argument. Next to others it reaches the loop below, where its
  // leading dash leads to Usage.
  if (argc == 2 && std::string_view(argv[1]) == "--default-folder") {
    const std::string home = Environment("HOME");
    if (home.empty()) {
      std::cerr << "HOME no está definido.\n";
      return 1;
    }
    std::cout << velmora::app::DefaultSampleFolder(home, Environment("XDG_CONFIG_HOME")) << '\n';
    return 0;
  }
  bool overwrite = false;
  std::string folder;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument(argv[i]);
    if (argument == "--force") {
      overwrite = true;
    } else if (folder.empty() && !argument.empty() && argument.front() != '-') {
      // Taken once: a second folder, an empty argument or an unknown option goes to Usage. --force
      // may stand before or after the folder.
      folder = argument;
    } else {
      return Usage();
    }
  }
  // Reached without a folder when there are no arguments or only --force.
  if (folder.empty()) return Usage();

  StderrSink sink;
  using velmora::app::SampleOutcome;
  switch (velmora::app::WriteSampleDirectory(folder, velmora::store::FileKey::FromSettings(), sink,
                                             overwrite)) {
    case SampleOutcome::kWritten:
      std::cout << "Directorio de trabajo de muestra creado en " << folder << '\n';
      return 0;
    case SampleOutcome::kFolderNotEmpty:
      std::cerr << "La carpeta " << folder
                << " ya tiene archivos; no se sobrescribe (use --force para hacerlo).\n";
      return 1;
    case SampleOutcome::kKeyUnusable:
    // Both cases have already been explained through the sink, so only the exit code is left to
    // give.
    case SampleOutcome::kFailed:
      break;
  }
  return 1;
}
