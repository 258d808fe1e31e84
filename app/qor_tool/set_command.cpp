#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "data_commands.h"
#include "field_changes.h"
#include "json_input.h"
#include "platform/windows1252.h"
#include "platform/work_dir_lock.h"
#include "qor_tool.h"
#include "store/backup.h"
#include "store/file_state.h"
#include "store/message_text.h"
#include "store/port_text.h"
#include "store/text.h"
#include "store/work_store.h"
#include "window/account_rules.h"
#include "window/backup_texts.h"
#include "window/texts.h"
#include "window/user_comparison.h"
#include "work_dir_data.h"

namespace velmora::qor_tool {
namespace {

using velmora::store::ConnectionRow;
using velmora::store::Quoted;

// What an assignment may change, with the width of the field it lands in.
enum class Field { kUser, kPassword, kRasUser, kRasPassword, kMailUser, kServer, kAddress, kPort };

constexpr std::size_t kAccountWidth = velmora::store::ParametersRecord::kTextWidth;
constexpr std::size_t kConnectionWidth = velmora::store::ConnectionRecord::kTextWidth;
// config.ini is read back through a buffer of 255 characters.
constexpr std::size_t kMailUserWidth = 254;

struct FieldInfo {
  Field field;
  const char* key;  // "mail.user", or the part after "connection.N."
  std::size_t width;
  bool secret;
};

constexpr FieldInfo kAccountFields[] = {
    {Field::kUser, "mail.user", kAccountWidth, false},
    {Field::kPassword, "mail.password", kAccountWidth, true},
    {Field::kRasUser, "ras.user", kAccountWidth, false},
    {Field::kRasPassword, "ras.password", kAccountWidth, true},
    {Field::kMailUser, "mailqor.user", kMailUserWidth, false},
};
constexpr FieldInfo kConnectionFields[] = {
    {Field::kServer, "server", kConnectionWidth, false},
    {Field::kAddress, "address", kConnectionWidth, false},
    {Field::kPort, "port", 0, false},
};

// One value to set: an account field (connection 0) or a connection's.
struct Request {
  const FieldInfo* info;
  int connection;  // 1..count, or 0
  std::string value;
};

std::string KeyOf(const Request& request) {
  if (request.connection == 0) return request.info->key;
  return "connection." + std::to_string(request.connection) + "." + request.info->key;
}

// A refusal: the message, and nothing written.
struct Refusal {
  std::string message;
};

bool HasControlCharacter(const std::string& text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return true;
  }
  return false;
}

// The value as it would be stored: trimmed as the window trims its boxes,
// refused when the field cannot hold it unchanged.
std::optional<Refusal> Checked(Request& request) {
  const std::string key = KeyOf(request);
  request.value = velmora::store::TrimSpaces(request.value);
  if (request.info->field == Field::kPort) {
    const std::optional<std::int16_t> port = velmora::store::PortFromText(request.value);
    if (!port) {
      return Refusal{"El puerto " + Quoted(request.value) + " de " + key +
                     " no cabe en el registro: debe ser un número entero entre -32768 y 32767."};
    }
    request.value = std::to_string(*port);  // as the list shows it: 0080 is 80
    return std::nullopt;
  }
  // Line breaks and the like would break config.ini's lines, and no box takes them.
  if (HasControlCharacter(request.value)) {
    return Refusal{"El valor de " + key + " contiene caracteres de control."};
  }
  if (velmora::platform::AnsiCodePageToUtf8(velmora::platform::Utf8ToAnsiCodePage(request.value)) !=
      request.value) {
    return Refusal{"El valor de " + key +
                   " contiene caracteres que no existen en la página de códigos ANSI "
                   "(Windows-1252) de los archivos."};
  }
  const int length = velmora::store::CodePointCount(request.value);
  if (static_cast<std::size_t>(length) > request.info->width) {
    return Refusal{"El valor de " + key + " tiene " + std::to_string(length) +
                   " caracteres y el campo admite " + std::to_string(request.info->width) +
                   "; no se recorta."};
  }
  return std::nullopt;
}

// The connection a selector names: its number, or name:TEXT.
std::optional<Refusal> Resolve(const std::string& selector, const WorkDirData& data, int& number) {
  const int count = static_cast<int>(data.rows.size());
  if (selector.starts_with("name:")) {
    const std::string name = velmora::store::TrimSpaces(selector.substr(5));
    number = 0;
    for (int i = 1; i <= count; ++i) {
      if (data.rows[static_cast<std::size_t>(i - 1)].connectionName != name) continue;
      if (number != 0) {
        return Refusal{"Hay más de una conexión llamada " + Quoted(name) +
                       "; indíquela por su número."};
      }
      number = i;
    }
    if (number == 0) return Refusal{"Ninguna conexión se llama " + Quoted(name) + "."};
    return std::nullopt;
  }
  const bool digits = !selector.empty() && selector.size() <= 4 &&
                      selector.find_first_not_of("0123456789") == std::string::npos;
  number = digits ? std::stoi(selector) : 0;
  if (!digits || number < 1 || number > count) {
    return Refusal{"No existe la conexión " + Quoted(selector) + ": hay " + std::to_string(count) +
                   (count == 1 ? " conexión" : " conexiones") + ", numeradas desde 1."};
  }
  return std::nullopt;
}

std::optional<Refusal> ParseAssignment(const std::string& text, const WorkDirData& data,
                                       std::vector<Request>& requests) {
  const std::size_t equals = text.find('=');
  if (equals == std::string::npos) {
    return Refusal{"La asignación " + Quoted(text) + " no tiene la forma CLAVE=VALOR."};
  }
  const std::string key = text.substr(0, equals);
  const std::string value = text.substr(equals + 1);
  for (const FieldInfo& info : kAccountFields) {
    if (key != info.key) continue;
    if (info.secret) {
      return Refusal{
          "Las claves no se aceptan en la línea de órdenes, donde otros las verían: "
          "páselas en el documento JSON (--json)."};
    }
    requests.push_back({&info, 0, value});
    return std::nullopt;
  }
  const std::size_t lastDot = key.rfind('.');
  if (key.starts_with("connection.") && lastDot > 11) {
    const std::string field = key.substr(lastDot + 1);
    for (const FieldInfo& info : kConnectionFields) {
      if (field != info.key) continue;
      int number = 0;
      if (auto refused = Resolve(key.substr(11, lastDot - 11), data, number)) return refused;
      requests.push_back({&info, number, value});
      return std::nullopt;
    }
  }
  return Refusal{"Clave desconocida: " + Quoted(key) +
                 ". Se admiten mail.user, ras.user, mailqor.user y connection.N.server, "
                 "connection.N.address o connection.N.port."};
}

// --- the JSON document ----------------------------------------------------

std::optional<Refusal> Unknown(const std::string& where) {
  return Refusal{"El documento JSON tiene una clave desconocida: " + where + "."};
}

std::optional<Refusal> TextOf(const Json& value, const std::string& where, std::string& text) {
  if (!value.is_string()) return Refusal{"En el documento JSON, " + where + " debe ser un texto."};
  text = value.get<std::string>();
  return std::nullopt;
}

std::optional<Refusal> AccountFromJson(const Json& object, const char* prefix,
                                       std::vector<Request>& requests) {
  if (!object.is_object()) {
    return Refusal{std::string("En el documento JSON, ") + prefix + " debe ser un objeto."};
  }
  for (const auto& [name, value] : object.items()) {
    const std::string key = std::string(prefix) + "." + name;
    const FieldInfo* found = nullptr;
    for (const FieldInfo& info : kAccountFields) {
      if (key == info.key) found = &info;
    }
    if (found == nullptr) return Unknown(key);
    std::string text;
    if (auto refused = TextOf(value, key, text)) return refused;
    requests.push_back({found, 0, text});
  }
  return std::nullopt;
}

std::optional<Refusal> ConnectionFromJson(const Json& object, std::size_t index,
                                          const WorkDirData& data, std::vector<Request>& requests) {
  const std::string where = "connections[" + std::to_string(index) + "]";
  if (!object.is_object())
    return Refusal{"En el documento JSON, " + where + " debe ser un objeto."};
  int number = 0;
  if (object.contains("name")) {
    std::string name;
    if (auto refused = TextOf(object["name"], where + ".name", name)) return refused;
    if (auto refused = Resolve("name:" + name, data, number)) return refused;
  }
  if (object.contains("number")) {
    const Json& given = object["number"];
    if (!given.is_number_integer()) {
      return Refusal{"En el documento JSON, " + where + ".number debe ser un número entero."};
    }
    int byNumber = 0;
    const auto value = given.get<std::int64_t>();
    const std::string selector = value >= 0 && value < 10000 ? std::to_string(value) : "?";
    if (auto refused = Resolve(selector, data, byNumber)) return refused;
    if (number != 0 && number != byNumber) {
      return Refusal{"En el documento JSON, " + where +
                     " da un nombre y un número que no son de la misma conexión."};
    }
    number = byNumber;
  }
  if (number == 0) {
    return Refusal{"En el documento JSON, " + where + " debe indicar name o number."};
  }
  for (const auto& [name, value] : object.items()) {
    if (name == "name" || name == "number") continue;
    const FieldInfo* found = nullptr;
    for (const FieldInfo& info : kConnectionFields) {
      if (name == info.key) found = &info;
    }
    if (found == nullptr) return Unknown(where + "." + name);
    std::string text;
    if (found->field == Field::kPort && value.is_number_integer()) {
      text = std::to_string(value.get<std::int64_t>());
    } else if (auto refused = TextOf(value, where + "." + name, text)) {
      return refused;
    }
    requests.push_back({found, number, text});
  }
  return std::nullopt;
}

std::optional<Refusal> ParseDocument(const std::string& text, const WorkDirData& data,
                                     std::vector<Request>& requests) {
  Json document;
  try {
    document = Json::parse(text);
  } catch (const Json::parse_error& error) {
    return Refusal{"El documento no es JSON válido (byte " + std::to_string(error.byte) + ")."};
  }
  if (!document.is_object()) return Refusal{"El documento JSON debe ser un objeto."};
  for (const auto& [name, value] : document.items()) {
    if (name == "format") {
      if (!value.is_number_integer() || value.get<std::int64_t>() != 1) {
        return Refusal{"El documento JSON es de un formato que no se conoce (se espera 1)."};
      }
    } else if (name == "mail" || name == "ras") {
      if (auto refused = AccountFromJson(value, name.c_str(), requests)) return refused;
    } else if (name == "mailqor_user") {
      std::string user;
      if (auto refused = TextOf(value, name, user)) return refused;
      requests.push_back({&kAccountFields[4], 0, user});
    } else if (name == "connections") {
      if (!value.is_array())
        return Refusal{"En el documento JSON, connections debe ser una lista."};
      for (std::size_t i = 0; i < value.size(); ++i) {
        if (auto refused = ConnectionFromJson(value[i], i, data, requests)) return refused;
      }
    } else {
      return Unknown(name);
    }
  }
  return std::nullopt;
}

// --- the change -----------------------------------------------------------

std::string& Slot(WorkDirData& data, const Request& request) {
  if (request.connection == 0) {
    switch (request.info->field) {
      case Field::kUser:
        return data.user;
      case Field::kPassword:
        return data.password;
      case Field::kRasUser:
        return data.rasUser;
      case Field::kRasPassword:
        return data.rasPassword;
      default:
        return data.mailUser;
    }
  }
  ConnectionRow& row = data.rows[static_cast<std::size_t>(request.connection - 1)];
  switch (request.info->field) {
    case Field::kServer:
      return row.server;
    case Field::kAddress:
      return row.address;
    default:
      return row.port;
  }
}

// The fields that differ, in the order of the window's boxes and rows.
std::vector<FieldChange> ChangesBetween(const WorkDirData& before, const WorkDirData& after) {
  std::vector<FieldChange> changes = AccountChanges(before, after);
  const auto compare = [&changes](std::string key, const std::string& a, const std::string& b) {
    if (a != b) changes.push_back({std::move(key), a, b, false});
  };
  for (std::size_t i = 0; i < before.rows.size() && i < after.rows.size(); ++i) {
    const std::string prefix = "connection." + std::to_string(i + 1) + ".";
    compare(prefix + "server", before.rows[i].server, after.rows[i].server);
    compare(prefix + "address", before.rows[i].address, after.rows[i].address);
    compare(prefix + "port", before.rows[i].port, after.rows[i].port);
  }
  return changes;
}

std::string ChangeText(velmora::store::FileChange change) {
  namespace texts = velmora::window::texts;
  switch (change) {
    case velmora::store::FileChange::kModified:
      return texts::kFileModified;
    case velmora::store::FileChange::kVanished:
      return texts::kFileVanished;
    case velmora::store::FileChange::kAppeared:
      return texts::kFileAppeared;
    case velmora::store::FileChange::kNotAFile:
      return texts::kFileNotAFile;
    case velmora::store::FileChange::kUnreadable:
      return texts::kFileUnreadable;
  }
  return texts::kFileModified;
}

class StreamSink : public velmora::store::FailureSink {
 public:
  explicit StreamSink(std::ostream& err) : err_(err) {}
  void ShowFailure(const std::string& text) override {
    std::string line = text;
    for (std::size_t at = line.find("\r\n"); at != std::string::npos; at = line.find("\r\n", at)) {
      line.replace(at, 2, "\n");
    }
    err_ << line << '\n';
  }

 private:
  std::ostream& err_;
};

void PrintOutcome(const CommandLine& line, bool changed, const std::vector<FieldChange>& changes,
                  const std::string& backup, const std::string& state, std::ostream& out) {
  if (line.jsonOutput) {
    Json result;
    result["changed"] = changed;
    result["diff"] = ChangesJson(changes);
    result["backup"] = backup.empty() ? Json(nullptr) : Json(backup);
    result["state"] = state;
    out << result.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
    return;
  }
  if (!changed) {
    out << "sin cambios\n";
    return;
  }
  if (line.check) {
    out << "Se cambiaría"
        << (changes.size() == 1 ? " un campo" : "n " + std::to_string(changes.size()) + " campos")
        << " (comprobación: no se ha escrito nada).\n";
  } else {
    out << "Se grabaron los cambios en " << Quoted(line.workDir) << ".";
    if (!backup.empty()) out << " Copia de seguridad de antes: " << backup << ".";
    out << '\n';
  }
  if (line.diff) PrintChanges(changes, out);
}

// The writes, in the order of the window's save, each only for a file whose
// content changes. Returns the exit code.
int Write(const CommandLine& line, const velmora::store::FileKey& key, WorkDirData& loaded,
          const WorkDirData& wanted, std::ostream& err) {
  namespace texts = velmora::window::texts;
  const bool parameters = loaded.user != wanted.user || loaded.password != wanted.password ||
                          loaded.rasUser != wanted.rasUser ||
                          loaded.rasPassword != wanted.rasPassword;
  const bool connections = loaded.rows != wanted.rows;
  StreamSink sink(err);
  velmora::store::WorkStore store(key.Copy(), sink);
  if (parameters && !store.SaveParameters(line.workDir, loaded.parameters, wanted.user,
                                          wanted.password, wanted.rasUser, wanted.rasPassword)) {
    err << texts::kSaveParametersFailed << '\n';
    return kExitCipherFailure;
  }
  if (connections && !store.SaveConfigurations(line.workDir, loaded.connections,
                                               loaded.connectionCount, wanted.rows)) {
    err << texts::kSaveConfigurationsFailed << '\n';
    return kExitCipherFailure;
  }
  if (loaded.mailUser != wanted.mailUser && !store.SaveMailUser(line.workDir, wanted.mailUser)) {
    err << texts::kSaveMailUserFailed << '\n';
    return kExitCipherFailure;
  }
  return kExitSuccess;
}

}  // namespace

int RunSet(const CommandLine& line, const velmora::store::FileKey& key, std::istream& in,
           std::ostream& out, std::ostream& err) {
  const auto refuse = [&err](const std::string& message, int code) {
    err << message << " No se ha escrito nada.\n";
    return code;
  };
  std::string document;
  std::string problem;
  if (line.jsonInput && !ReadJsonInput(*line.jsonInput, in, document, problem)) {
    return refuse(problem, kExitRefused);
  }
  // Two sets on one folder would each check the files and then both write.
  velmora::platform::WorkDirLock lock;
  if (!line.check) {
    bool held = false;
    if (velmora::platform::Result locked = lock.TryLock(line.workDir, held); !locked) {
      if (held) {
        return refuse("Otra orden qor set está cambiando " + Quoted(line.workDir) +
                          "; vuelva a intentarlo cuando termine.",
                      kExitStateChanged);
      }
      return refuse("No se puede usar la carpeta de trabajo " + Quoted(line.workDir) + ": " +
                        locked.reason() + ".",
                    kExitCipherFailure);
    }
  }

  const velmora::store::WorkFilesState read = velmora::store::WorkFilesState::Read(line.workDir);
  WorkFileBytes bytes;
  WorkDirData loaded;
  if (!BytesOf(read, bytes, problem) ||
      !LoadWorkDirData(bytes, key, line.workDir, loaded, problem)) {
    return refuse(problem, kExitCipherFailure);
  }
  const std::string state = StateOf(bytes);
  if (line.ifState && *line.ifState != state) {
    return refuse("Los archivos de " + Quoted(line.workDir) +
                      " ya no están en el estado indicado con --if-state: algo los cambió "
                      "después de leerlos.",
                  kExitStateChanged);
  }

  std::vector<Request> requests;
  if (!document.empty() || line.jsonInput) {
    if (auto refused = ParseDocument(document, loaded, requests)) {
      return refuse(refused->message, kExitRefused);
    }
  }
  for (const std::string& assignment : line.operands) {
    if (auto refused = ParseAssignment(assignment, loaded, requests)) {
      return refuse(refused->message, kExitRefused);
    }
  }
  WorkDirData wanted = loaded;
  std::map<std::string, bool> seen;
  for (Request& request : requests) {
    if (!seen.emplace(KeyOf(request), true).second) {
      return refuse("Se pide dos veces un valor para " + KeyOf(request) + ".", kExitRefused);
    }
    if (auto refused = Checked(request)) return refuse(refused->message, kExitRefused);
    Slot(wanted, request) = request.value;
  }

  const std::vector<FieldChange> changes = ChangesBetween(loaded, wanted);
  if (changes.empty()) {
    PrintOutcome(line, false, changes, {}, state, out);
    return kExitSuccess;
  }
  // The rules of the window's save, on the values it would save.
  if (const auto failed = velmora::window::FirstAccountProblem(
          {wanted.user, wanted.password, wanted.mailUser, wanted.rasUser, wanted.rasPassword})) {
    return refuse(std::string(failed->message) + ".", kExitRefused);
  }
  // A blank RAS pair keeps the stored one: emptying it cannot be saved.
  if (wanted.rasUser.empty() && wanted.rasPassword.empty() &&
      !(loaded.rasUser.empty() && loaded.rasPassword.empty())) {
    return refuse(
        "El usuario y la clave RAS no se pueden vaciar: al grabar, un par RAS vacío deja el "
        "que ya está guardado.",
        kExitRefused);
  }
  if (velmora::window::UsersDiffer(wanted.user, wanted.mailUser) && !line.allowUserMismatch) {
    return refuse("El usuario del QOR " + Quoted(wanted.user) + " es diferente al del MailQOR " +
                      Quoted(wanted.mailUser) +
                      "; para grabarlo así, indíquelo con --allow-user-mismatch.",
                  kExitRefused);
  }
  if (line.check) {
    PrintOutcome(line, true, changes, {}, state, out);
    return kExitSuccess;
  }

  // As Grabar does: the files must still be as read, and are kept first.
  const velmora::store::WorkFilesState now = velmora::store::WorkFilesState::Read(line.workDir);
  if (const auto changed = now.ChangesSince(read); !changed.empty()) {
    std::string names;
    for (const velmora::store::ChangedFile& file : changed) {
      names += names.empty() ? "" : "; ";
      names += std::string(file.name) + " " + ChangeText(file.change);
    }
    return refuse("Mientras se preparaba el cambio, otro programa cambió archivos de " +
                      Quoted(line.workDir) + ": " + names + ".",
                  kExitStateChanged);
  }
  std::string backup;
  if (velmora::platform::Result kept = velmora::store::Backups().Make(now, backup); !kept) {
    return refuse("No se pudo guardar la copia de seguridad de antes: " + kept.reason(),
                  kExitBackupFailed);
  }
  if (const int written = Write(line, key, loaded, wanted, err); written != kExitSuccess) {
    err << "La copia de seguridad " << backup << " guarda los archivos como estaban.\n";
    return written;
  }
  WorkFileBytes after;
  std::string afterState;
  if (BytesOf(velmora::store::WorkFilesState::Read(line.workDir), after, problem)) {
    afterState = StateOf(after);
  }
  PrintOutcome(line, true, changes, backup, afterState, out);
  return kExitSuccess;
}

}  // namespace velmora::qor_tool
