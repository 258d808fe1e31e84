#include "app/sample_directory.h"

#include <filesystem>
#include <system_error>

#include "store/parameters_record.h"
#include "store/work_store.h"

namespace velmora::app {
namespace fs = std::filesystem;

const SampleAccount& SampleAccountValues() {
  static const SampleAccount account{"jperez", "Correo2024", "ras.qor", "Acceso2024", "jperez"};
  return account;
}

const std::vector<store::ConnectionRow>& SampleConnections() {
  static const std::vector<store::ConnectionRow> rows{
      {"FTP", "Casa Matriz", "ftp.casamatriz.example", "10.10.1.20", "21"},
      {"SFTP", "Sucursal Norte", "sftp.norte.example", "10.10.2.15", "22"},
      {"HTTPS", "Banco Central", "transferencias.bancocentral.example", "192.0.2.44", "443"},
      {"SMTP", "Correo saliente", "smtp.correo.example", "10.10.1.5", "25"},
      {"POP3", "Correo entrante", "pop.correo.example", "10.10.1.5", "110"},
      {"X25", "Respaldo", "x25.respaldo.example", "198.51.100.7", "3000"},
  };
  return rows;
}

SampleOutcome WriteSampleDirectory(const std::string& folder, const store::FileKey& key,
                                   store::FailureSink& sink, bool overwrite) {
  if (!key.valid()) {
    sink.ShowFailure(key.problem());
    return SampleOutcome::KeyUnusable;
  }
  std::error_code error;
  if (fs::is_directory(folder, error) && !fs::is_empty(folder, error) && !overwrite) {
    return SampleOutcome::FolderNotEmpty;
  }
  fs::create_directories(folder, error);
  if (error) {
    sink.ShowFailure("No se pudo crear la carpeta «" + folder + "»: " + error.message());
    return SampleOutcome::Failed;
  }

  store::WorkStore workStore(key.Copy(), sink);
  const SampleAccount& account = SampleAccountValues();
  store::ParametersRecord parameters;
  if (!workStore.SaveParameters(folder, parameters, account.user, account.password, account.rasUser,
                                account.rasPassword)) {
    return SampleOutcome::Failed;
  }
  store::Connections connections{};
  const std::vector<store::ConnectionRow>& rows = SampleConnections();
  if (!workStore.SaveConfigurations(folder, connections, static_cast<int>(rows.size()), rows)) {
    return SampleOutcome::Failed;
  }
  if (!workStore.SaveMailUser(folder, account.mailUser)) return SampleOutcome::Failed;
  return SampleOutcome::Written;
}

}  // namespace velmora::app
