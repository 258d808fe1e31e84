/*
 * Builds a ready-made working directory from fixed account values and connection rows, and works
 * out a default place for it. WriteSampleDirectory checks the key, then the folder, and only then
 * has one WorkStore save the parameters, the connections and the mail user, in that order,
 * stopping at the first failure. DefaultSampleFolder computes a path from its two arguments and
 * from what it finds on disk. It creates nothing: making the folder is left to
 * WriteSampleDirectory.
 */
#include "app/sample_directory.h"

#include <filesystem>
#include <sstream>
#include <string_view>
#include <system_error>

#include "platform/file_system.h"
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

namespace {

// The documents folder set in user-dirs.dirs, with $HOME put in; empty when
// the file or the line is missing. Lines read XDG_DOCUMENTS_DIR="$HOME/...".
// Read as every file of ours is: a regular file only, never waiting on one.
std::string DocumentsFromUserDirs(const fs::path& file, const std::string& home) {
  std::string contents;
  bool missing = false;
  // A missing file and a failed read end alike, with an empty result, so `missing` is not looked
  // at afterwards.
  if (!platform::ReadFileContents(file.string(), contents, missing).ok()) return {};
  std::istringstream in(contents);
  std::string line;
  std::string found;
  constexpr std::string_view kKey = "XDG_DOCUMENTS_DIR=";
  while (std::getline(in, line)) {
    const std::size_t start = line.find_first_not_of(" \t");
    // Only blanks may stand before the key, so a line commented out with # does not match.
    if (start == std::string::npos || line.compare(start, kKey.size(), kKey) != 0) continue;
    std::string value = line.substr(start + kKey.size());
    while (!value.empty() &&
           (value.back() == ' ' || value.back() == '\t' || value.back() == '\r')) {
      value.pop_back();
    }
    // The size test stops a lone quote, which is both first and last character; without it, size()
    // - 2 below would wrap around.
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
    value = value.substr(1, value.size() - 2);
    constexpr std::string_view kHome = "$HOME";
    // With home /home/ana, $HOME/Docs becomes /home/ana/Docs.
    if (value.compare(0, kHome.size(), kHome) == 0) {
      value = home + value.substr(kHome.size());
    } else if (value.empty() || value.front() != '/') {
      continue;  // only absolute paths or $HOME/... are valid there
    }
    found = value;  // the last line counts, as for the shell that reads it
  }
  return found;
}

// Compares spellings without touching the disk. Appending an empty element gives both sides a
// trailing slash, so /home/ana and /home/ana/ are equal; a symbolic link to the same folder counts
// as different.
bool SameFolder(const fs::path& a, const fs::path& b) {
  return a.lexically_normal() / "" == b.lexically_normal() / "";
}

}  // namespace

std::string DefaultSampleFolder(const std::string& home, const std::string& configHome) {
  const fs::path homePath(home);
  const fs::path config = configHome.empty() ? homePath / ".config" : fs::path(configHome);
  const std::string documents = DocumentsFromUserDirs(config / "user-dirs.dirs", home);
  // An entry in user-dirs.dirs is switched off by pointing it at the home folder, so that value
  // falls through to the names below.
  if (!documents.empty() && !SameFolder(documents, homePath)) {
    return (fs::path(documents) / "Velmora").string();
  }
  for (const char* name : {"Documentos", "Documents"}) {
    // With an error code, a candidate that cannot be examined counts as absent instead of
    // throwing.
    std::error_code error;
    if (fs::is_directory(homePath / name, error)) return (homePath / name / "Velmora").string();
  }
  return (homePath / "Velmora").string();
}

SampleOutcome WriteSampleDirectory(const std::string& folder, const store::FileKey& key,
                                   store::FailureSink& sink, bool overwrite) {
  if (!key.valid()) {
    sink.ShowFailure(key.problem());
    return SampleOutcome::kKeyUnusable;
  }
  std::error_code error;
  // A folder that does not exist yet passes this test. One whose contents cannot be listed counts
  // as not empty, because is_empty returns false on an error.
  if (fs::is_directory(folder, error) && !fs::is_empty(folder, error) && !overwrite) {
    return SampleOutcome::kFolderNotEmpty;
  }
  fs::create_directories(folder, error);
  // create_directories also returns false for a folder that already exists, so the error code is
  // what tells a failure.
  if (error) {
    sink.ShowFailure("No se pudo crear la carpeta «" + folder + "»: " + error.message());
    return SampleOutcome::kFailed;
  }

  store::WorkStore workStore(key.Copy(), sink);
  const SampleAccount& account = SampleAccountValues();
  store::ParametersRecord parameters;
  if (!workStore.SaveParameters(folder, parameters, account.user, account.password, account.rasUser,
                                account.rasPassword)) {
    return SampleOutcome::kFailed;
  }
  store::Connections connections{};
  const std::vector<store::ConnectionRow>& rows = SampleConnections();
  // The count passed must match the rows, so it is taken from the vector. Should this save fail,
  // the parameters already saved are not taken back.
  if (!workStore.SaveConfigurations(folder, connections, static_cast<int>(rows.size()), rows)) {
    return SampleOutcome::kFailed;
  }
  if (!workStore.SaveMailUser(folder, account.mailUser)) return SampleOutcome::kFailed;
  return SampleOutcome::kWritten;
}

}  // namespace velmora::app
