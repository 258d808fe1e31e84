#include "store/work_store.h"

#include <cstdint>
#include <exception>
#include <limits>
#include <new>
#include <optional>
#include <utility>

#include "platform/file_system.h"
#include "platform/profile.h"
#include "platform/windows1252.h"
#include "store/message_text.h"
#include "store/port_text.h"
#include "store/text.h"
#include "store/work_cycle.h"
#include "store/work_files.h"

namespace velmora::store {
namespace {

using platform::RawFile;
using platform::Result;

constexpr WorkFileNames kParametersFiles{kParametersFileName, kParametersTemporaryName};
constexpr WorkFileNames kConnectionsFiles{kConnectionsFileName, kConnectionsTemporaryName};
constexpr const char* kMailUserSection = "Config";
constexpr const char* kMailUserKey = "usuario";
constexpr std::size_t kMailUserReadSize = 255;

// Tells the operator of an exception that reached the edge of a procedure.
// Telling may fail in turn (no memory left): then there is nothing more to do.
void ReportException(FailureSink& sink, const char* prefix) noexcept {
  const char* description = kUnexpectedError;
  try {
    throw;
  } catch (const std::bad_alloc&) {
    description = kOutOfMemory;
  } catch (...) {
  }
  try {
    sink.ShowFailure(FailureMessage(prefix, description));
  } catch (...) {
  }
}

// No exception leaves a store procedure: one that escapes the steps (an
// allocation that failed, above all) is a failure like any other.
template <typename Body>
bool Guarded(FailureSink& sink, const char* prefix, const Body& body) noexcept {
  try {
    return body();
  } catch (...) {
    ReportException(sink, prefix);
    return false;
  }
}

Result PlainLength(const RawFile& file, const std::string& path, std::uint64_t& length) {
  if (Result measured = file.Length(length); !measured) {
    return FailedBecause("No se pudo conocer el tamaño de " + Quoted(path), measured);
  }
  return Result::Success();
}

Result ReadRecord(const RawFile& file, const std::string& path, std::uint64_t position,
                  std::span<std::uint8_t> record) {
  if (Result read = file.ReadAt(position, record); !read) {
    return FailedBecause("No se pudo leer " + Quoted(path), read);
  }
  return Result::Success();
}

Result WriteRecord(RawFile& file, const std::string& path, std::uint64_t position,
                   std::span<const std::uint8_t> record) {
  if (Result written = file.WriteAt(position, record); !written) {
    return FailedBecause("No se pudo escribir en " + Quoted(path), written);
  }
  return Result::Success();
}

// The parameters record as read: a plain form shorter than the record is
// damaged, and the record in memory stays as it was.
Result ReadParameters(const RawFile& file, const std::string& path, ParametersRecord& record) {
  std::uint64_t length = 0;
  if (Result measured = PlainLength(file, path, length); !measured) return measured;
  if (length < ParametersRecord::kSize) {
    return Failed("El archivo de parámetros descifrado tiene " + std::to_string(length) +
                  " bytes y debería tener " + std::to_string(ParametersRecord::kSize) +
                  ": está incompleto o dañado.");
  }
  ParametersRecord read;
  if (Result done = ReadRecord(file, path, 0, read.bytes()); !done) return done;
  record = read;
  return Result::Success();
}

std::uint64_t RecordPosition(int number) {
  return static_cast<std::uint64_t>(number - 1) * ConnectionRecord::kSize;
}

Result ReadConnections(const RawFile& file, const std::string& path, Connections& connections,
                       int& connectionCount) {
  std::uint64_t length = 0;
  if (Result measured = PlainLength(file, path, length); !measured) return measured;
  const std::uint64_t records = length / ConnectionRecord::kSize;  // a partial tail is no record
  if (records > static_cast<std::uint64_t>(std::numeric_limits<std::int16_t>::max())) {
    return Failed("El archivo de conexiones descifrado contiene " + std::to_string(records) +
                  " registros, demasiados para contarlos.");
  }
  connectionCount = static_cast<int>(records);
  for (int number = 1; number <= connectionCount; ++number) {
    if (number > kMaxConnections) {
      return Failed("El archivo de conexiones contiene " + std::to_string(connectionCount) +
                    " registros y admite como mucho " + std::to_string(kMaxConnections) + ".");
    }
    auto& slot = connections[static_cast<std::size_t>(number - 1)].bytes();
    if (Result read = ReadRecord(file, path, RecordPosition(number), slot); !read) return read;
  }
  return Result::Success();
}

// Puts the row's values into the slot in the order the fields lie; a port
// that does not convert stops it after the texts are set.
Result FillSlot(ConnectionRecord& slot, int number, const ConnectionRow& row) {
  slot.SetRecordNumber(static_cast<std::int16_t>(number));
  slot.SetType(TrimSpaces(row.type));
  slot.SetConnectionName(TrimSpaces(row.connectionName));
  slot.SetServer(TrimSpaces(row.server));
  slot.SetAddress(TrimSpaces(row.address));
  const std::string portText = TrimSpaces(row.port);
  const std::optional<std::int16_t> port = PortFromText(portText);
  if (!port) {
    return Failed("El puerto " + Quoted(portText) + " de la conexión " + std::to_string(number) +
                  " no es un número entero entre -32768 y 32767.");
  }
  slot.SetPort(*port);
  return Result::Success();
}

Result WriteConnections(RawFile& file, const std::string& path, Connections& connections,
                        int connectionCount, const std::vector<ConnectionRow>& rows) {
  for (int number = 1; number <= connectionCount; ++number) {
    if (static_cast<std::size_t>(number) > rows.size()) {
      return Failed("Falta la fila " + std::to_string(number) +
                    " de la lista de conexiones: la lista tiene " + std::to_string(rows.size()) +
                    " y se esperaban " + std::to_string(connectionCount) + ".");
    }
    if (number > kMaxConnections) {
      return Failed("La fila " + std::to_string(number) + " pasa del máximo de " +
                    std::to_string(kMaxConnections) + " conexiones.");
    }
    ConnectionRecord& slot = connections[static_cast<std::size_t>(number - 1)];
    if (Result filled = FillSlot(slot, number, rows[static_cast<std::size_t>(number - 1)]);
        !filled) {
      return filled;
    }
    if (Result written = WriteRecord(file, path, RecordPosition(number), slot.bytes()); !written) {
      return written;
    }
  }
  return Result::Success();
}

// The cipher library's contract says what the enciphered file holds, not
// that it is on disk: a save is made durable here whatever library is loaded.
// (Ours flushed it before the rename already; this flush then finds little
// left to write.) The rename itself waits for FlushWorkDir.
bool FlushEnciphered(FailureSink& sink, const char* prefix, const std::string& workDir,
                     const char* name) {
  const std::string path = WorkFilePath(workDir, name);
  if (Result flushed = platform::FlushFile(path); !flushed) {
    sink.ShowFailure(FailureMessage(
        prefix,
        FailedBecause("No se pudo asegurar en el disco " + Quoted(path), flushed).reason()));
    return false;
  }
  return true;
}

}  // namespace

WorkStore::WorkStore(FileKey key, FailureSink& sink) : key_(std::move(key)), sink_(sink) {}

bool WorkStore::GetParameters(const std::string& workDir, ParametersRecord& record) {
  return Guarded(sink_, kGetParametersPrefix, [&] {
    const WorkCycle cycle(key_, sink_, kGetParametersPrefix);
    return cycle.Read(workDir, kParametersFiles, [&record](RawFile& file, const std::string& path) {
      return ReadParameters(file, path, record);
    });
  });
}

bool WorkStore::SaveParameters(const std::string& workDir, ParametersRecord& record,
                               const std::string& user, const std::string& password,
                               const std::string& rasUser, const std::string& rasPassword) {
  return Guarded(sink_, kSaveParametersPrefix, [&] {
    return SaveParametersUnguarded(workDir, record, user, password, rasUser, rasPassword);
  });
}

bool WorkStore::SaveParametersUnguarded(const std::string& workDir, ParametersRecord& record,
                                        const std::string& user, const std::string& password,
                                        const std::string& rasUser,
                                        const std::string& rasPassword) {
  record.SetUser(TrimSpaces(user));
  record.SetPassword(TrimSpaces(password));
  const std::string trimmedRasUser = TrimSpaces(rasUser);
  const std::string trimmedRasPassword = TrimSpaces(rasPassword);
  // A half-filled or blank RAS pair keeps the stored one.
  if (!trimmedRasUser.empty() && !trimmedRasPassword.empty()) {
    record.SetRasUser(trimmedRasUser);
    record.SetRasPassword(trimmedRasPassword);
  }
  const WorkCycle cycle(key_, sink_, kSaveParametersPrefix);
  return cycle.Write(workDir, kParametersFiles, [&record](RawFile& file, const std::string& path) {
    return WriteRecord(file, path, 0, record.bytes());
  }) && FlushEnciphered(sink_, kSaveParametersPrefix, workDir, kParametersFiles.enciphered);
}

bool WorkStore::GetConfigurations(const std::string& workDir, Connections& connections,
                                  int& connectionCount) {
  return Guarded(sink_, kGetConfigurationsPrefix, [&] {
    const WorkCycle cycle(key_, sink_, kGetConfigurationsPrefix);
    return cycle.Read(workDir, kConnectionsFiles,
                      [&connections, &connectionCount](RawFile& file, const std::string& path) {
                        return ReadConnections(file, path, connections, connectionCount);
                      });
  });
}

bool WorkStore::SaveConfigurations(const std::string& workDir, Connections& connections,
                                   int connectionCount, const std::vector<ConnectionRow>& rows) {
  return Guarded(sink_, kSaveConfigurationsPrefix, [&] {
    const WorkCycle cycle(key_, sink_, kSaveConfigurationsPrefix);
    return cycle.Write(workDir, kConnectionsFiles, [&](RawFile& file, const std::string& path) {
      return WriteConnections(file, path, connections, connectionCount, rows);
    }) && FlushEnciphered(sink_, kSaveConfigurationsPrefix, workDir, kConnectionsFiles.enciphered);
  });
}

std::string WorkStore::GetMailUser(const std::string& workDir) noexcept {
  // A config.ini that cannot be read, whatever the reason, shows no user;
  // the load goes on and compares the users as usual.
  try {
    const std::string value =
        platform::ProfileRead(kMailUserSection, kMailUserKey, "", kMailUserReadSize,
                              WorkFilePath(workDir, kMailUserFileName));
    return TrimSpaces(platform::AnsiCodePageToUtf8(value));
  } catch (...) {
    return {};
  }
}

bool WorkStore::SaveMailUser(const std::string& workDir, const std::string& value) {
  return Guarded(sink_, kSaveMailUserPrefix, [&] {
    const std::string path = WorkFilePath(workDir, kMailUserFileName);
    std::string why;
    if (platform::ProfileWrite(kMailUserSection, kMailUserKey, platform::Utf8ToAnsiCodePage(value),
                               path, &why)) {
      return true;
    }
    sink_.ShowFailure(FailureMessage(
        kSaveMailUserPrefix,
        "No se pudo escribir " + Quoted(path) + (why.empty() ? "." : ": " + why + ".")));
    return false;
  });
}

void WorkStore::FlushWorkDir(const std::string& workDir) noexcept {
  try {
    platform::FlushFolder(workDir);
  } catch (...) {
    // Out of memory for the path: the files are in place all the same.
  }
}

}  // namespace velmora::store
