#include "store/work_cycle.h"

#include <new>
#include <string>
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

Result OpenFailed(const std::string& path, const Result& opened) {
  return FailedBecause("No se pudo abrir el archivo temporal " + Quoted(path), opened);
}

Result Swapped(const std::string& path, const Result& identified) {
  return FailedBecause(
      "El archivo temporal " + Quoted(path) + " no es el que escribió este programa", identified);
}

// The identity of the open temporary file, checked to still be at its path.
Result IdentifyTemporary(const platform::RawFile& file, const std::string& path,
                         platform::FileIdentity& identity) {
  if (Result identified = file.Identify(path, identity); !identified) {
    return Swapped(path, identified);
  }
  return Result::Success();
}

// The enciphered file as it was before a library call, so that it can be put
// back when the call turns out to have read another file than ours.
class EncipheredBackup {
 public:
  explicit EncipheredBackup(const std::string& path) : path_(path) {
    platform::ReadFailure failure = platform::ReadFailure::kNone;
    // Room for the largest file the library writes, with its header.
    constexpr std::size_t kLimit = platform::kMaxWholeFileSize + 4096;
    existed_ = platform::ReadFileContents(path, bytes_, failure, kLimit).ok();
    known_ = existed_ || failure == platform::ReadFailure::kMissing;
  }

  // True when the enciphered file may be replaced: its old content is known.
  bool known() const { return known_; }

  Result Restore() const {
    if (!existed_ && !FileExists(path_)) return Result::Success();
    const Result put =
        existed_ ? platform::ReplaceFileContents(path_, bytes_) : platform::RemoveFile(path_);
    if (put) return Result::Success();
    return FailedBecause("Además, no se pudo devolver " + Quoted(path_) + " a como estaba", put);
  }

 private:
  const std::string& path_;
  std::string bytes_;
  bool existed_ = false;
  bool known_ = false;
};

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
  // Only a file of ours with this one name can be what the library wrote:
  // anything a neighbour put there since is refused.
  platform::RawFile file;
  if (Result opened = file.OpenExisting(paths.temporary); !opened) {
    return OpenFailed(paths.temporary, opened);
  }
  if (Result read = step(file, paths.temporary); !read) return read;
  return EncipherBack(file, paths);
}

Result WorkCycle::WriteSteps(const Paths& paths, const CycleStep& step) const {
  if (!key_.valid()) return Failed(key_.problem());
  if (Result removed = RemoveLeftover(paths.temporary); !removed) return removed;
  // Created new: whatever appears at the name after the removal, a link
  // included, makes this fail instead of being written through.
  platform::RawFile file;
  if (Result created = file.Create(paths.temporary); !created) {
    return OpenFailed(paths.temporary, created);
  }
  if (Result written = step(file, paths.temporary); !written) return written;
  return EncipherBack(file, paths);
}

// The library reads the temporary file by its path, where a neighbour who
// can write to the folder could put another file. The file held open here
// must be the one at the path, unchanged, just before and just after the
// call; else the enciphered file is put back as it was.
Result WorkCycle::EncipherBack(platform::RawFile& file, const Paths& paths) const {
  platform::FileIdentity before;
  if (Result identified = IdentifyTemporary(file, paths.temporary, before); !identified) {
    return identified;
  }
  const EncipheredBackup backup(paths.enciphered);
  if (!backup.known()) {
    return Failed("No se pudo leer " + Quoted(paths.enciphered) +
                  " antes de sustituirlo: no es un archivo normal o no se puede leer.");
  }
  if (Result enciphered = platform::EncipherFile(paths.temporary, paths.enciphered, key_.text());
      !enciphered) {
    return FailedBecause(
        "No se pudo cifrar " + Quoted(paths.temporary) + " en " + Quoted(paths.enciphered),
        enciphered);
  }
  platform::FileIdentity after;
  Result same = IdentifyTemporary(file, paths.temporary, after);
  if (same && after != before) {
    same = Swapped(paths.temporary, Result::Failure("cambió mientras se cifraba"));
  }
  if (!same) {
    const Result restored = backup.Restore();
    return Failed(same.reason() + (restored ? "" : " " + restored.reason()));
  }
  if (Result closed = file.Close(); !closed) {
    return FailedBecause("No se pudo cerrar el archivo temporal " + Quoted(paths.temporary),
                         closed);
  }
  return RemoveFinished(paths.temporary);
}

}  // namespace velmora::store
