#include <array>
#include <optional>
#include <vector>

#include "backup_commands.h"
#include "data_commands.h"
#include "field_changes.h"
#include "qor_tool.h"
#include "store/backup.h"
#include "store/message_text.h"
#include "store/text.h"
#include "work_dir_data.h"

namespace velmora::qor_tool {
namespace {

using velmora::store::ConnectionRow;
using velmora::store::Quoted;

// One side of the comparison: a backup entry, or the files as they are.
bool LoadSide(const std::string& workDir, const std::string& entry,
              const velmora::store::FileKey& key, WorkDirData& data, std::string& problem) {
  WorkFileBytes bytes;
  std::string shown = workDir;
  if (entry.empty()) {
    if (!BytesOf(velmora::store::WorkFilesState::Read(workDir), bytes, problem)) return false;
  } else {
    std::array<velmora::store::KeptFile, velmora::store::kWorkFileCount> kept;
    if (velmora::platform::Result read = velmora::store::Backups().Read(workDir, entry, kept);
        !read) {
      problem = read.reason();
      return false;
    }
    for (std::size_t i = 0; i < kept.size(); ++i) {
      if (kept[i].present) bytes[i] = std::move(kept[i].bytes);
    }
    shown = "copia " + entry;
  }
  return LoadWorkDirData(bytes, key, shown, data, problem);
}

// A connection of one side matched with one of the other, by name, in order.
struct RowChange {
  std::string name;
  std::optional<int> before;  // position, from 1
  std::optional<int> after;
  std::vector<FieldChange> fields;
};

std::vector<RowChange> RowChanges(const std::vector<ConnectionRow>& before,
                                  const std::vector<ConnectionRow>& after) {
  std::vector<RowChange> changes;
  std::vector<bool> taken(before.size(), false);
  const auto field = [](std::vector<FieldChange>& fields, const char* key, const std::string& a,
                        const std::string& b) {
    if (a != b) fields.push_back({key, a, b, false});
  };
  for (std::size_t j = 0; j < after.size(); ++j) {
    std::optional<std::size_t> match;
    for (std::size_t i = 0; i < before.size() && !match; ++i) {
      if (!taken[i] && before[i].connectionName == after[j].connectionName) match = i;
    }
    RowChange change{after[j].connectionName, std::nullopt, static_cast<int>(j + 1), {}};
    if (match) {
      taken[*match] = true;
      const ConnectionRow& old = before[*match];
      change.before = static_cast<int>(*match + 1);
      field(change.fields, "type", velmora::store::TrimSpaces(old.type),
            velmora::store::TrimSpaces(after[j].type));
      field(change.fields, "server", old.server, after[j].server);
      field(change.fields, "address", old.address, after[j].address);
      field(change.fields, "port", old.port, after[j].port);
      if (change.before == change.after && change.fields.empty()) continue;
    }
    changes.push_back(std::move(change));
  }
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (!taken[i]) changes.push_back({before[i].connectionName, static_cast<int>(i + 1), {}, {}});
  }
  return changes;
}

const char* KindOf(const RowChange& change) {
  if (!change.before) return "added";
  if (!change.after) return "removed";
  if (*change.before != *change.after) return "moved";
  return "changed";
}

Json NumberOrNull(const std::optional<int>& number) {
  return number ? Json(*number) : Json(nullptr);
}

}  // namespace

int RunDiff(const CommandLine& line, const velmora::store::FileKey& key, std::ostream& out,
            std::ostream& err) {
  std::string from = line.operands.size() > 0 ? line.operands[0] : std::string();
  const std::string to = line.operands.size() > 1 ? line.operands[1] : std::string();
  if (from.empty()) {
    std::vector<velmora::store::BackupEntry> entries;
    if (velmora::platform::Result listed = velmora::store::Backups().List(line.workDir, entries);
        !listed) {
      err << listed.reason() << '\n';
      return kExitBackupFailure;
    }
    if (entries.empty()) {
      err << "No hay copias de " << Quoted(line.workDir) << " con las que comparar.\n";
      return kExitBackupFailure;
    }
    from = entries.back().name;
  }
  WorkDirData before;
  WorkDirData after;
  std::string problem;
  if (!LoadSide(line.workDir, from, key, before, problem) ||
      !LoadSide(line.workDir, to, key, after, problem)) {
    err << problem << '\n';
    return problem.find("copia") != std::string::npos ? kExitBackupFailure : kExitCipherFailure;
  }
  const std::vector<FieldChange> account = AccountChanges(before, after);
  const std::vector<RowChange> rows = RowChanges(before.rows, after.rows);

  if (line.json) {
    Json json;
    json["format"] = 1;
    json["directory"] = line.workDir;
    json["from"] = from;
    json["to"] = to.empty() ? Json(nullptr) : Json(to);
    json["changed"] = !account.empty() || !rows.empty();
    json["account"] = ChangesJson(account);
    Json connections = Json::array();
    for (const RowChange& row : rows) {
      Json fields = Json::object();
      for (const FieldChange& f : row.fields) {
        fields[f.key] = {{"before", f.before}, {"after", f.after}};
      }
      connections.push_back({{"name", row.name},
                             {"change", KindOf(row)},
                             {"before", NumberOrNull(row.before)},
                             {"after", NumberOrNull(row.after)},
                             {"fields", std::move(fields)}});
    }
    json["connections"] = std::move(connections);
    out << json.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
    return kExitSuccess;
  }
  out << "Diferencias entre la copia " << from << " y "
      << (to.empty() ? "los archivos actuales" : "la copia " + to) << " de " << Quoted(line.workDir)
      << ":\n";
  if (account.empty() && rows.empty()) out << "  ninguna\n";
  PrintChanges(account, out);
  for (const RowChange& row : rows) {
    out << "  conexión " << Quoted(row.name) << ": ";
    const std::string kind = KindOf(row);
    if (kind == "added") {
      out << "añadida en la posición " << *row.after << '\n';
    } else if (kind == "removed") {
      out << "quitada de la posición " << *row.before << '\n';
    } else if (kind == "moved") {
      out << "movida de la posición " << *row.before << " a la " << *row.after << '\n';
    } else {
      out << "posición " << *row.after << '\n';
    }
    for (const FieldChange& f : row.fields) {
      out << "      " << f.key << ": " << Quoted(f.before) << " -> " << Quoted(f.after) << '\n';
    }
  }
  return kExitSuccess;
}

}  // namespace velmora::qor_tool
