#include "store/work_cycle.h"

#include <new>
#include <utility>

#include "platform/cipher_library.h"
#include "platform/file_system.h"
#include "store/message_text.h"
#include "store/work_files.h"

namespace velmora::store {
namespace {

using platform::Result;

Result Failed(std::string sentence) { return Result::Failure(std::move(sentence)); }

// Removes the temporary file however the cycle ends, an exception included.
// The plain records in it hold passwords.
class TemporaryFileCleanup {
 public:
  explicit TemporaryFileCleanup(const std::string& path) : path_(path) {}
  TemporaryFileCleanup(const TemporaryFileCleanup&) = delete;
  TemporaryFileCleanup& operator=(const TemporaryFileCleanup&) = delete;
  ~TemporaryFileCleanup() {
    if (FileExists(path_)) static_cast<void>(platform::RemoveFile(path_));
  }

 private:
  const std::string& path_;
};

Result RemoveTemporary(const std::string& path, const char* failureLead) {
  if (!FileExists(path)) return Result::Success();
  if (Result removed = platform::RemoveFile(path); !removed) {
    return FailedBecause(failureLead + Quoted(path), removed);
  }
  return Result::Success();
}

Result RemoveLeftover(const std::string& path) {
  return RemoveTemporary(path,
                         "No se pudo borrar el archivo temporal que quedó de una vez anterior ");
}

Result RemoveFinished(const std::string& path) {
  return RemoveTemporary(path, "No se pudo borrar el archivo temporal ");
}

// Opens the temporary file, runs the step on it and closes it again.
Result RunStep(const std::string& path, const CycleStep& step) {
  platform::RawFile file;
  if (Result opened = file.Open(path); !opened) {
    return FailedBecause("No se pudo abrir el archivo temporal " + Quoted(path), opened);
  }
  if (Result done = step(file, path); !done) return done;
  if (Result closed = file.Close(); !closed) {
    return FailedBecause("No se pudo cerrar el archivo temporal " + Quoted(path), closed);
  }
  return Result::Success();
}

}  // namespace

WorkCycle::WorkCycle(const FileKey& key, FailureSink& sink, std::string prefix)
    : key_(key), sink_(sink), prefix_(std::move(prefix)) {}

bool WorkCycle::Read(const std::string& workDir, WorkFileNames names, const CycleStep& step) const {
  return Run(workDir, names, step, &WorkCycle::ReadSteps);
}

bool WorkCycle::Write(const std::string& workDir, WorkFileNames names,
                      const CycleStep& step) const {
  return Run(workDir, names, step, &WorkCycle::WriteSteps);
}

bool WorkCycle::Run(const std::string& workDir, WorkFileNames names, const CycleStep& step,
                    Result (WorkCycle::*steps)(const Paths&, const CycleStep&) const) const {
  std::string problem;
  try {
    const Paths paths{WorkFilePath(workDir, names.enciphered),
                      WorkFilePath(workDir, names.temporary)};
    // The cleanup runs before the operator sees the message: no plaintext
    // waits on disk while a message box is open.
    const TemporaryFileCleanup cleanup(paths.temporary);
    if (Result done = (this->*steps)(paths, step); !done) problem = done.reason();
  } catch (const std::bad_alloc&) {
    problem = kOutOfMemory;
  } catch (const std::exception&) {
    problem = kUnexpectedError;
  }
  if (problem.empty()) return true;
  sink_.ShowFailure(FailureMessage(prefix_, problem));
  return false;
}

Result WorkCycle::ReadSteps(const Paths& paths, const CycleStep& step) const {
  if (!key_.valid()) return Failed(key_.problem());
  // Checked here, not left to the decryption: a missing file must not lead
  // to an empty one being enciphered in its place.
  if (!FileExists(paths.enciphered)) {
    return Failed("No se encontró el archivo " + Quoted(paths.enciphered) + ".");
  }
  if (Result removed = RemoveLeftover(paths.temporary); !removed) return removed;
  if (Result deciphered = platform::DecipherFile(paths.enciphered, paths.temporary, key_.text());
      !deciphered) {
    return FailedBecause("No se pudo descifrar " + Quoted(paths.enciphered), deciphered);
  }
  if (!FileExists(paths.temporary)) {
    return Failed("El descifrado de " + Quoted(paths.enciphered) + " no dejó el archivo temporal " +
                  Quoted(paths.temporary) + ".");
  }
  if (Result read = RunStep(paths.temporary, step); !read) return read;
  return EncipherBack(paths);
}

Result WorkCycle::WriteSteps(const Paths& paths, const CycleStep& step) const {
  if (!key_.valid()) return Failed(key_.problem());
  if (Result removed = RemoveLeftover(paths.temporary); !removed) return removed;
  if (Result written = RunStep(paths.temporary, step); !written) return written;
  return EncipherBack(paths);
}

Result WorkCycle::EncipherBack(const Paths& paths) const {
  if (Result enciphered = platform::EncipherFile(paths.temporary, paths.enciphered, key_.text());
      !enciphered) {
    return FailedBecause(
        "No se pudo cifrar " + Quoted(paths.temporary) + " en " + Quoted(paths.enciphered),
        enciphered);
  }
  return RemoveFinished(paths.temporary);
}

}  // namespace velmora::store
