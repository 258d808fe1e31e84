// velmora-sample [--force] FOLDER: writes a sample working directory.
#include <iostream>
#include <string>
#include <string_view>

#include "app/sample_directory.h"
#include "store/failure_sink.h"
#include "store/file_key.h"

namespace {

class StderrSink final : public velmora::store::FailureSink {
 public:
  void ShowFailure(const std::string& text) override { std::cerr << text << '\n'; }
};

int Usage() {
  std::cerr << "Uso: velmora-sample [--force] CARPETA\n"
               "Crea en CARPETA un directorio de trabajo de muestra (Qorconf.cfg, Qorconex.cfg,\n"
               "config.ini), cifrado con la clave FileKey de los ajustes de Velmora.\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bool overwrite = false;
  std::string folder;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument(argv[i]);
    if (argument == "--force") {
      overwrite = true;
    } else if (folder.empty() && !argument.empty() && argument.front() != '-') {
      folder = argument;
    } else {
      return Usage();
    }
  }
  if (folder.empty()) return Usage();

  StderrSink sink;
  using velmora::app::SampleOutcome;
  switch (velmora::app::WriteSampleDirectory(folder, velmora::store::FileKey::FromSettings(), sink,
                                             overwrite)) {
    case SampleOutcome::Written:
      std::cout << "Directorio de trabajo de muestra creado en " << folder << '\n';
      return 0;
    case SampleOutcome::FolderNotEmpty:
      std::cerr << "La carpeta " << folder
                << " ya tiene archivos; no se sobrescribe (use --force para hacerlo).\n";
      return 1;
    case SampleOutcome::KeyUnusable:
    case SampleOutcome::Failed:
      break;
  }
  return 1;
}
