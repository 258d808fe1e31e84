#include "store/work_cycle.h"

#include <cstdint>
#include <new>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/cipher_files.h"
#include "platform/cipher_library.h"
#include "platform/file_system.h"
#include "platform/secret_text.h"
#include "store/message_text.h"
#include "store/work_files.h"

namespace velmora::store {
namespace {

using platform::Result;

// Removes the temporary file however the cycle ends, an exception included,
// one for want of memory too: the plain records in it hold passwords.
using TemporaryFileCleanup = platform::RemovalAtExit;

Result RemoveTemporary(const std::string& path, const char* failureLead) {
  if (!FileExists(path)) return Result::Success();
  if (Result removed = platform::RemoveFile(path); !removed) {
    return FailedBecause(failureLead + Quoted(path), removed);
  }
  return Result::Success();
}

// The copy that the verification deciphers sits beside the enciphered file.
constexpr const char* kCheckCopySuffix = ".chk";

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

// The most a cycle holds in memory of either form of a file: far beyond any
// file of the QOR system, and a copy must fit in memory.
constexpr std::size_t kHeldLimit = std::size_t{64} << 20;

// The enciphered file as the cycle found it before any library call, read
// from the entry at its name itself (a link there is refused, never read
// through), so that what is put back is only ever bytes of that file.
class EncipheredOriginal {
 public:
  explicit EncipheredOriginal(const std::string& path) : path_(path) {
    platform::ReadFailure failure = platform::ReadFailure::kNone;
    read_ = platform::ReadRegularFileNoFollow(path, bytes_, failure, kHeldLimit);
    existed_ = read_.ok();
    if (failure == platform::ReadFailure::kMissing) read_ = Result::Success();
  }

  // Success when the old content is known, so that the file may be replaced.
  const Result& read() const { return read_; }

  // Puts the file back as it was found, unless it still is. The bytes come
  // from memory and go in by a rename, which replaces whatever entry is at
  // the name (a link included) and writes through none.
  Result PutBack() const {
    std::string now;
    platform::ReadFailure failure = platform::ReadFailure::kNone;
    const bool readNow = platform::ReadRegularFileNoFollow(path_, now, failure, kHeldLimit).ok();
    if (existed_ && readNow && now == bytes_) return Result::Success();
    if (!existed_ && failure == platform::ReadFailure::kMissing) return Result::Success();
    const Result put =
        existed_ ? platform::ReplaceFileContents(path_, bytes_) : platform::RemoveFile(path_);
    if (put) return Result::Success();
    return FailedBecause("Además, no se pudo devolver " + Quoted(path_) + " a como estaba", put);
  }

 private:
  const std::string& path_;
  std::string bytes_;
  Result read_ = Result::Success();
  bool existed_ = false;
};

Result UnknownOriginal(const char* lead, const std::string& path, const Result& read) {
  return FailedBecause(lead + Quoted(path), read);
}

// Runs the steps from the first library call on: whatever way they fail, an
// exception included, the enciphered file is put back first.
template <typename Steps>
Result PuttingBackOnFailure(const EncipheredOriginal& original, const Steps& steps) {
  Result done = Result::Success();
  try {
    done = steps();
  } catch (...) {
    try {
      static_cast<void>(original.PutBack());
    } catch (...) {
    }
    throw;
  }
  if (done) return done;
  const Result restored = original.PutBack();
  return Failed(done.reason() + (restored ? "" : " " + restored.reason()));
}

// The enciphered bytes in a new file of ours at `path`, for the library to
// decipher. Anything at the name before is removed first, as a leftover.
Result WriteCheckCopy(const std::string& path, const std::string& bytes) {
  if (Result removed = RemoveLeftover(path); !removed) return removed;
  platform::RawFile copy;
  Result done = copy.Create(path);
  if (done) {
    done = copy.WriteAt(
        0, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  }
  if (done) done = copy.Close();
  if (done) return Result::Success();
  return FailedBecause("No se pudo escribir la copia de comprobación " + Quoted(path), done);
}

// Plain records held in memory, wiped when they go: they hold passwords.
class PlainBytes {
 public:
  PlainBytes() = default;
  PlainBytes(const PlainBytes&) = delete;
  PlainBytes& operator=(const PlainBytes&) = delete;
  ~PlainBytes() { platform::WipeMemory(bytes_.data(), bytes_.size()); }

  // The whole open file, from byte 0.
  Result ReadWhole(const platform::RawFile& file, const std::string& path) {
    std::uint64_t length = 0;
    if (Result measured = file.Length(length); !measured) {
      return FailedBecause("No se pudo conocer el tamaño de " + Quoted(path), measured);
    }
    if (length > kHeldLimit) {
      return Failed("El archivo temporal " + Quoted(path) + " es demasiado grande para cifrarlo.");
    }
    bytes_.resize(static_cast<std::size_t>(length));
    if (Result read = file.ReadAt(0, bytes_); !read) {
      return FailedBecause("No se pudo leer " + Quoted(path), read);
    }
    return Result::Success();
  }

  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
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
    const std::string enciphered = WorkFilePath(workDir, names.enciphered);
    const std::string temporary = WorkFilePath(workDir, names.temporary);
    const Paths paths{enciphered, temporary, enciphered + kCheckCopySuffix,
                      temporary + kCheckCopySuffix};
    // The cleanup runs before the operator sees the message: no plaintext
    // waits on disk while a message box is open.
    const TemporaryFileCleanup cleanup(paths.temporary);
    const TemporaryFileCleanup checkCleanup(paths.check);
    const TemporaryFileCleanup checkPlainCleanup(paths.checkPlain);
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
  // Taken before the library sees the file: it may truncate or remove its
  // source, and the read rewrites the file at its end.
  const EncipheredOriginal original(paths.enciphered);
  if (!original.read()) {
    return UnknownOriginal("No se pudo descifrar ", paths.enciphered, original.read());
  }
  if (Result removed = RemoveLeftover(paths.temporary); !removed) return removed;
  return PuttingBackOnFailure(original, [&] { return ReadAfterDecipher(paths, step); });
}

// Every failure from here on puts the enciphered file back (ReadSteps): the
// library may have emptied or removed it.
Result WorkCycle::ReadAfterDecipher(const Paths& paths, const CycleStep& step) const {
  if (Result deciphered = platform::DecipherFile(paths.enciphered, paths.temporary, key_.text());
      !deciphered) {
    return FailedBecause("No se pudo descifrar " + Quoted(paths.enciphered), deciphered);
  }
  if (!FileExists(paths.temporary)) {
    // The temporary's name is ours, not the operator's: the sentence names
    // the file they know and what most likely went wrong with it.
    return Failed("No se pudo descifrar " + Quoted(paths.enciphered) +
                  ": el descifrado no dejó nada (el archivo está dañado o fue cifrado con otra "
                  "clave, o la biblioteca de cifrado no pudo escribir su forma descifrada).");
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
  const EncipheredOriginal original(paths.enciphered);
  if (!original.read()) {
    return Failed("No se pudo leer " + Quoted(paths.enciphered) +
                  " antes de sustituirlo: " + original.read().reason() + ".");
  }
  if (Result removed = RemoveLeftover(paths.temporary); !removed) return removed;
  // Created new: whatever appears at the name after the removal, a link
  // included, makes this fail instead of being written through.
  platform::RawFile file;
  if (Result created = file.Create(paths.temporary); !created) {
    return OpenFailed(paths.temporary, created);
  }
  if (Result written = step(file, paths.temporary); !written) return written;
  return PuttingBackOnFailure(original, [&] { return EncipherBack(file, paths); });
}

// The library is judged by what it leaves, never by its result or by what it
// does to its source: after the call, the enciphered file deciphered once
// more into a fresh temporary must give back the very bytes that were
// written. That also defeats a neighbour who puts another file at the
// temporary's name for the call: the library would encipher that one, and
// it would not decipher back to ours.
Result WorkCycle::EncipherBack(platform::RawFile& file, const Paths& paths) const {
  platform::FileIdentity source;
  if (Result identified = IdentifyTemporary(file, paths.temporary, source); !identified) {
    return identified;
  }
  PlainBytes written;
  if (Result read = written.ReadWhole(file, paths.temporary); !read) return read;
  // Held open where that stops no library from reading it: while it is open
  // no new file can be given its identity, so Verify can tell a fresh
  // temporary from this one put back at the name.
  if (!platform::kTemporaryMayStayOpenDuringCipherCall) {
    if (Result closed = file.Close(); !closed) {
      return FailedBecause("No se pudo cerrar el archivo temporal " + Quoted(paths.temporary),
                           closed);
    }
  }
  if (Result enciphered = platform::EncipherFile(paths.temporary, paths.enciphered, key_.text());
      !enciphered) {
    return FailedBecause(
        "No se pudo cifrar " + Quoted(paths.temporary) + " en " + Quoted(paths.enciphered),
        enciphered);
  }
  if (Result verified = Verify(paths, written.bytes(), file.isOpen() ? &source : nullptr);
      !verified) {
    return verified;
  }
  if (file.isOpen()) {
    if (Result closed = file.Close(); !closed) {
      return FailedBecause("No se pudo cerrar el archivo temporal " + Quoted(paths.temporary),
                           closed);
    }
  }
  return RemoveFinished(paths.temporary);
}

// Deciphers the enciphered file once more into a new temporary of ours and
// compares its bytes with `written`. What is deciphered is a copy of ours of
// the file's bytes, never the file itself: the library may remove or empty
// its source, which must not cost the file just verified. `source`, when the
// cycle's own temporary is still held open, is that file: the check must be
// another file, not ours put back at the name by someone who moved it away
// for the call.
Result WorkCycle::Verify(const Paths& paths, const std::vector<std::uint8_t>& written,
                         const platform::FileIdentity* source) const {
  const auto unverified = [&paths](const std::string& why) {
    return Failed(Quoted(paths.enciphered) + " no quedó con la forma cifrada de lo escrito en " +
                  Quoted(paths.temporary) + ": " + why +
                  ". La biblioteca de cifrado no lo escribió bien, o alguien cambió uno de los "
                  "dos archivos mientras se cifraba.");
  };
  std::string enciphered;
  platform::ReadFailure failure = platform::ReadFailure::kNone;
  if (Result read =
          platform::ReadRegularFileNoFollow(paths.enciphered, enciphered, failure, kHeldLimit);
      !read) {
    return unverified(failure == platform::ReadFailure::kMissing
                          ? std::string("el cifrado no dejó el archivo")
                          : "no se pudo leer (" + read.reason() + ")");
  }
  if (Result copied = WriteCheckCopy(paths.check, enciphered); !copied) return copied;
  // Deciphered under a name of its own: the cycle's temporary stays where it
  // is (held open on POSIX, so its file cannot be taken for a new one), and
  // no file system is asked to reuse the name of a file still open.
  if (Result removed = RemoveLeftover(paths.checkPlain); !removed) return removed;
  if (Result deciphered = platform::DecipherFile(paths.check, paths.checkPlain, key_.text());
      !deciphered) {
    return FailedBecause("No se pudo descifrar " + Quoted(paths.check) + " para comprobarlo",
                         deciphered);
  }
  if (Result removed = RemoveFinished(paths.check); !removed) return removed;
  if (!FileExists(paths.checkPlain)) return unverified("descifrado de nuevo, no dejó nada");
  platform::RawFile check;
  if (Result opened = check.OpenExisting(paths.checkPlain); !opened) {
    return unverified("su forma descifrada no se pudo abrir (" + opened.reason() + ")");
  }
  platform::FileIdentity checked;
  if (Result identified = check.Identify(paths.checkPlain, checked); !identified) {
    return unverified("su forma descifrada fue sustituida (" + identified.reason() + ")");
  }
  if (source != nullptr && checked.device == source->device && checked.inode == source->inode) {
    return unverified("su forma descifrada es el archivo que se cifró, no uno nuevo");
  }
  PlainBytes found;
  if (Result read = found.ReadWhole(check, paths.checkPlain); !read) return read;
  if (found.bytes().size() != written.size()) {
    return unverified("descifrado de nuevo da " + std::to_string(found.bytes().size()) +
                      " bytes y se escribieron " + std::to_string(written.size()));
  }
  if (found.bytes() != written) return unverified("descifrado de nuevo da otros bytes");
  if (Result closed = check.Close(); !closed) {
    return FailedBecause("No se pudo cerrar el archivo temporal " + Quoted(paths.checkPlain),
                         closed);
  }
  return RemoveFinished(paths.checkPlain);
}

}  // namespace velmora::store
