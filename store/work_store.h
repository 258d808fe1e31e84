#pragma once

#include <string>
#include <vector>

#include "store/connections.h"
#include "store/failure_sink.h"
#include "store/file_key.h"
#include "store/parameters_record.h"

namespace velmora::store {

// Exact failure prefixes; each ends in a space and is followed by "\r\n" and
// a Spanish description.
inline constexpr const char* kGetParametersPrefix =
    "ha ocurrido el siguiente error al leer el archivo de configuración del QOR ";
inline constexpr const char* kGetConfigurationsPrefix =
    "ha ocurrido el siguiente error al leer el archivo de conexiones del QOR ";
inline constexpr const char* kSaveParametersPrefix =
    "Ha ocurrido el siguiente error al actualizar los parametros de la conexion del QOR ";
inline constexpr const char* kSaveConfigurationsPrefix =
    "Ha ocurrido el siguiente error al actualizar la configuración del QOR ";
inline constexpr const char* kSaveMailUserPrefix =
    "Ha ocurrido el siguiente error al actualizar el usuario del MailQOR ";

// The four file procedures of the working directory, plus the mail user.
// The caller (the main window) owns the records; the store keeps nothing
// between calls but the key and the sink. Every procedure that can fail has
// already shown its failure message through the sink when it returns false.
// No exception leaves a procedure: one inside is a failure like any other.
class WorkStore {
 public:
  WorkStore(FileKey key, FailureSink& sink);

  // Read cycle on Qorconf.cfg; on success `record` holds its first 1298 bytes.
  bool GetParameters(const std::string& workDir, ParametersRecord& record);

  // Sets User and Password (trimmed), the RAS pair only when both trimmed
  // texts are non-empty, then writes the whole record through the write cycle.
  bool SaveParameters(const std::string& workDir, ParametersRecord& record, const std::string& user,
                      const std::string& password, const std::string& rasUser,
                      const std::string& rasPassword);

  // Read cycle on Qorconex.cfg: connectionCount first, then slots 1..count.
  bool GetConfigurations(const std::string& workDir, Connections& connections,
                         int& connectionCount);

  // Slots 1..connectionCount take the rows' values (trimmed, port converted)
  // and are written in that order through the write cycle, renumbered 1..n.
  bool SaveConfigurations(const std::string& workDir, Connections& connections, int connectionCount,
                          const std::vector<ConnectionRow>& rows);

  // Section "Config", key "usuario" of config.ini, trimmed; empty when absent
  // or when config.ini cannot be read (too large, not a regular file, ...).
  // Shows nothing.
  std::string GetMailUser(const std::string& workDir) noexcept;

  // Writes the value unchanged; true when config.ini was written. A failed
  // write (config.ini unreadable or too large included) is shown with
  // kSaveMailUserPrefix.
  bool SaveMailUser(const std::string& workDir, const std::string& value);

  // The three saves leave each file they wrote flushed to disk; the names
  // they were given survive a power cut once this has flushed the working
  // directory, once for all of them. It ends every save, whatever part was
  // written. Best effort, as some file systems cannot flush a folder: it
  // shows nothing.
  void FlushWorkDir(const std::string& workDir) noexcept;

 private:
  bool SaveParametersUnguarded(const std::string& workDir, ParametersRecord& record,
                               const std::string& user, const std::string& password,
                               const std::string& rasUser, const std::string& rasPassword);

  FileKey key_;
  FailureSink& sink_;
};

}  // namespace velmora::store
