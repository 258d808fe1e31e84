/*
 * Prints the contents of a working directory as indented JSON or as Spanish text, and holds the
 * usage text of the data commands. RunShow reads the files once, decodes those bytes into a
 * WorkDirData and derives the state from the same bytes, then passes both to one of the two
 * printers. Both printers apply the same user comparison and the same rule on passwords, so a new
 * field or rule usually has to be added to each.
 */
#include <nlohmann/json.hpp>

#include "data_commands.h"
#include "qor_tool.h"
#include "store/file_state.h"
#include "store/message_text.h"
#include "store/text.h"
#include "window/texts.h"
#include "window/user_comparison.h"
#include "work_dir_data.h"

namespace velmora::qor_tool {
namespace {

using Json = nlohmann::ordered_json;
using velmora::store::Quoted;

// Tells whether a password is set without revealing it; the "password" key is left out altogether,
// not emptied, unless showPasswords is true. An empty password gives password_set false.
Json Account(const std::string& user, const std::string& password, bool showPasswords) {
  Json account;
  account["user"] = user;
  account["password_set"] = !password.empty();
  if (showPasswords) account["password"] = password;
  return account;
}

// ordered_json keeps insertion order, so the order of these assignments is the order of the keys
// in the output.
Json ShowJson(const std::string& workDir, const WorkDirData& data, const std::string& state,
              bool showPasswords) {
  Json json;
  json["format"] = 1;
  json["directory"] = workDir;
  json["mail"] = Account(data.user, data.password, showPasswords);
  json["ras"] = Account(data.rasUser, data.rasPassword, showPasswords);
  json["mailqor_user"] = data.mailUser;
  json["users_differ"] = velmora::window::UsersDiffer(data.user, data.mailUser);
  Json connections = Json::array();
  for (std::size_t i = 0; i < data.rows.size(); ++i) {
    const velmora::store::ConnectionRow& row = data.rows[i];
    Json connection;
    // Numbers start at 1, as in PrintText, so rows[0] is connection 1 in both outputs.
    connection["number"] = i + 1;
    connection["type"] = velmora::store::TrimSpaces(row.type);
    connection["name"] = row.connectionName;
    connection["server"] = row.server;
    connection["address"] = row.address;
    connection["port"] = row.port;
    connections.push_back(std::move(connection));
  }
  json["connections"] = std::move(connections);
  json["state"] = state;
  return json;
}

// With showPasswords an empty password appears as empty guillemets; otherwise the note says only
// whether there is one.
std::string PasswordNote(const std::string& password, bool showPasswords) {
  if (showPasswords) return " (clave: «" + password + "»)";
  return password.empty() ? " (sin clave)" : " (con clave)";
}

void PrintText(const std::string& workDir, const WorkDirData& data, const std::string& state,
               bool showPasswords, std::ostream& out) {
  out << "Carpeta de trabajo: " << Quoted(workDir) << '\n'
      << "Usuario de conexión: " << data.user << PasswordNote(data.password, showPasswords) << '\n'
      << "Usuario RAS: " << data.rasUser << PasswordNote(data.rasPassword, showPasswords) << '\n'
      << "Usuario del MailQOR: " << data.mailUser << '\n';
  // The same test that sets users_differ in the JSON, shown here as a warning line only when it
  // holds.
  if (velmora::window::UsersDiffer(data.user, data.mailUser)) {
    out << "Aviso: " << velmora::window::texts::kUsersDifferWarning << '\n';
  }
  out << "Conexiones (" << data.rows.size() << "):\n";
  for (std::size_t i = 0; i < data.rows.size(); ++i) {
    const velmora::store::ConnectionRow& row = data.rows[i];
    out << "  " << i + 1 << ". " << velmora::store::TrimSpaces(row.type) << "  "
        << row.connectionName << "  servidor " << row.server << "  dirección " << row.address
        << "  puerto " << row.port << '\n';
  }
  out << "Estado: " << state << '\n';
}

}  // namespace

// Problems go to err and nothing is written to out, so a caller that parses the output never gets
// half a document.
int RunShow(const CommandLine& line, const velmora::store::FileKey& key, std::ostream& out,
            std::ostream& err) {
  const velmora::store::WorkFilesState files = velmora::store::WorkFilesState::Read(line.workDir);
  WorkFileBytes bytes;
  std::string problem;
  WorkDirData data;
  // The short circuit keeps the first problem: if the files cannot be read, no decoding is tried.
  // Both failures give the same exit code.
  if (!BytesOf(files, bytes, problem) ||
      !LoadWorkDirData(bytes, key, line.workDir, data, problem)) {
    err << problem << '\n';
    return kExitCipherFailure;
  }
  // Hashes the bytes that data was loaded from, not the files again, so the state describes
  // exactly what is printed even if the files change meanwhile.
  const std::string state = StateOf(bytes);
  if (line.json) {
    // Indents by two spaces and leaves non-ASCII characters as UTF-8. The replace handler turns
    // invalid UTF-8 into U+FFFD; the default one would throw on such a field.
    out << ShowJson(line.workDir, data, state, line.showPasswords)
               .dump(2, ' ', false, Json::error_handler_t::replace)
        << '\n';
  } else {
    PrintText(line.workDir, data, state, line.showPasswords, out);
  }
  return kExitSuccess;
}

// The adjacent literals join into one string, so each line needs its own \n. The exit codes are
// typed here as plain digits and must be kept in step by hand with the values the commands return.
void PrintDataUsage(std::ostream& stream) {
  stream
      << "La carpeta de trabajo como datos (con la clave como en encrypt y decrypt):\n"
         "  qor show CARPETA [--json] [--show-passwords]\n"
         "  qor set CARPETA [--json ARCHIVO|-] [--check] [--diff] [--if-state ESTADO]\n"
         "          [--allow-user-mismatch] [--json-output] [ASIGNACIÓN...]\n"
         "  qor diff CARPETA [COPIA [COPIA2]] [--json]\n"
         "\n"
         "show muestra lo que la ventana mostraría al cargar la carpeta, sin escribir nada en\n"
         "ella; las claves solo con --show-passwords. Su \"state\" resume los tres archivos.\n"
         "set cambia la carpeta como lo haría un operador en la ventana, con sus mismas\n"
         "reglas, y solo escribe si algo cambia (antes guarda una copia de seguridad).\n"
         "Asignaciones: mail.user=, ras.user=, mailqor.user=, connection.N.server=,\n"
         "connection.N.address=, connection.N.port= (N: el número de la conexión o\n"
         "name:NOMBRE). Las claves, solo en el documento JSON: {\"mail\": {\"password\": ...}}.\n"
         "diff compara una copia (la más reciente si no se indica) con los archivos actuales,\n"
         "o dos copias entre sí.\n"
         "Códigos de salida: 5 cambio rechazado por una regla; 6 los archivos cambiaron\n"
         "desde el estado leído (o hay otro set en curso); 7 no se pudo guardar la copia\n"
         "de seguridad; 1 no se pudo leer o escribir un archivo.\n"
         "\n";
}

}  // namespace velmora::qor_tool
