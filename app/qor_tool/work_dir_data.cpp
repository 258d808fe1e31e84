/*
 * Turns the raw bytes of the work files into decoded data and into a fingerprint of their state.
 * BytesOf takes the bytes out of a files state that was already read; LoadWorkDirData and StateOf
 * then work from those bytes alone, so data and fingerprint can describe the same moment. Since
 * WorkStore reads from a folder, LoadWorkDirData writes the bytes to a scratch folder, loads from
 * there and removes it again. A missing file stays an empty optional throughout, distinct from a
 * file of zero bytes.
 */
#include "work_dir_data.h"

#include <cstdint>
#include <random>
#include <utility>

#include "platform/data_folder.h"
#include "platform/private_folder.h"
#include "platform/sha256.h"
#include "store/failure_sink.h"
#include "store/message_text.h"
#include "store/text.h"
#include "store/work_files.h"
#include "store/work_store.h"
#include "window/list_row.h"

namespace velmora::qor_tool {
namespace {

using velmora::platform::FileKind;
using velmora::platform::PrivateFolder;
using velmora::platform::Result;
using velmora::store::kWorkFileCount;
using velmora::store::kWorkFileNames;
using velmora::store::Quoted;
using velmora::store::TrimSpaces;
using velmora::store::WorkFilePath;

std::string Joined(const std::string& folder, const std::string& name) {
  return WorkFilePath(folder, name);
}

// The store's failure messages name the copies; the operator knows the
// files by the working directory's paths.
class CollectingSink : public velmora::store::FailureSink {
 public:
  CollectingSink(std::string copies, std::string shown)
      : copies_(std::move(copies)), shown_(std::move(shown)) {}

  // Swaps each mention of the scratch folder for the shown directory and joins successive messages
  // with newlines.
  void ShowFailure(const std::string& text) override {
    std::string message = text;
    // An empty copies_ would match at every position and never finish, hence the test. The search
    // resumes after the inserted text, so a shown_ that contains copies_ is not replaced again.
    for (std::size_t at = message.find(copies_); !copies_.empty() && at != std::string::npos;
         at = message.find(copies_, at + shown_.size())) {
      message.replace(at, copies_.size(), shown_);
    }
    if (!messages_.empty()) messages_ += '\n';
    messages_ += message;
  }

  const std::string& messages() const { return messages_; }

 private:
  std::string copies_;
  std::string shown_;
  std::string messages_;
};

std::string RandomName() {
  std::random_device device;
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string name = "qor-";
  // 16 divides the range of random_device evenly, so each hexadecimal digit is equally likely; the
  // 16 digits carry up to 64 bits.
  for (int i = 0; i < 16; ++i) name += kDigits[device() % 16];
  return name;
}

// A new folder of our own under the user's data folder, owner-only.
Result CreateScratch(PrivateFolder& holder, PrivateFolder& scratch, std::string& name) {
  const std::string data = velmora::platform::UserDataDirectory();
  if (data.empty()) {
    return Result::Failure(
        "No se sabe cuál es la carpeta de datos del usuario, donde se descifran las copias.");
  }
  PrivateFolder base;
  PrivateFolder program;
  const std::string place = Joined(Joined(data, velmora::platform::kDataFolderName), "temporal");
  Result opened = base.OpenBase(data, true);
  // Each step runs only if the one before succeeded, so opened ends up holding the first failure.
  if (opened) opened = base.OpenChild(velmora::platform::kDataFolderName, true, program);
  if (opened) opened = program.OpenChild("temporal", true, holder);
  if (!opened) return velmora::store::FailedBecause("No se pudo usar " + Quoted(place), opened);
  // A failed attempt, such as a name already taken, is retried under a new random name, up to
  // eight times.
  for (int attempt = 0; attempt < 8; ++attempt) {
    name = RandomName();
    if (holder.CreateChild(name, scratch)) return Result::Success();
  }
  return Result::Failure("No se pudo crear una carpeta temporal en " + Quoted(place) + ".");
}

}  // namespace

// On failure the entries before the failing file are already filled, so bytes is usable only when
// the result is true.
bool BytesOf(const velmora::store::WorkFilesState& state, WorkFileBytes& bytes,
             std::string& problem) {
  for (std::size_t i = 0; i < kWorkFileCount; ++i) {
    const velmora::store::WorkFileState& file = state.file(i);
    // Clears what an earlier call may have left, so a missing file ends up as an empty optional.
    bytes[i].reset();
    switch (file.kind) {
      case FileKind::kMissing:
        break;
      case FileKind::kRegular:
        bytes[i] = file.bytes;
        break;
      case FileKind::kNotRegular:
      case FileKind::kUnreadable:
        problem = "No se puede leer " + Quoted(WorkFilePath(state.workDir(), kWorkFileNames[i])) +
                  ": " + file.reason + ".";
        return false;
    }
  }
  return true;
}

// The data comes from the given bytes, never from shownDir, which serves only to name the files in
// messages. When the result is false, data may be partly filled.
bool LoadWorkDirData(const WorkFileBytes& bytes, const velmora::store::FileKey& key,
                     const std::string& shownDir, WorkDirData& data, std::string& problem) {
  PrivateFolder holder;
  PrivateFolder scratch;
  std::string name;
  if (Result created = CreateScratch(holder, scratch, name); !created) {
    problem = created.reason();
    return false;
  }
  const std::string copies = scratch.path();
  bool loaded = true;
  for (std::size_t i = 0; i < kWorkFileCount && loaded; ++i) {
    // A missing file is not created in the scratch folder either, so the store finds it missing
    // there too.
    if (!bytes[i]) continue;
    if (Result written = scratch.WriteNewFile(kWorkFileNames[i], *bytes[i]); !written) {
      problem = velmora::store::FailedBecause(
                    "No se pudo copiar " + Quoted(Joined(copies, kWorkFileNames[i])), written)
                    .reason();
      loaded = false;
    }
  }
  if (loaded) {
    CollectingSink sink(copies, shownDir);
    // The store gets its own copy of the key, and the caller's stays usable. The sink is declared
    // first so that it outlives the store.
    velmora::store::WorkStore store(key.Copy(), sink);
    loaded = store.GetParameters(copies, data.parameters) &&
             store.GetConfigurations(copies, data.connections, data.connectionCount);
    if (loaded) {
      data.user = TrimSpaces(data.parameters.User());
      data.password = TrimSpaces(data.parameters.Password());
      data.rasUser = TrimSpaces(data.parameters.RasUser());
      data.rasPassword = TrimSpaces(data.parameters.RasPassword());
      data.mailUser = TrimSpaces(store.GetMailUser(copies));
      data.rows.clear();
      for (int slot = 1; slot <= data.connectionCount; ++slot) {
        // Slots count from 1 and the array from 0, so slot 1 reads connections[0].
        data.rows.push_back(
            velmora::window::ListRowOf(data.connections[static_cast<std::size_t>(slot - 1)]));
      }
    } else {
      problem = sink.messages();
    }
  }
  // Reached after a failed copy or load too, so partial copies are also removed. The store is
  // already destroyed and scratch is emptied first, so neither still refers to the folder when
  // holder deletes it.
  scratch = PrivateFolder();
  // A failed removal turns a good load into a failure, but after a failed load the earlier problem
  // is kept, as it is the cause.
  if (Result removed = holder.RemoveTree(name); !removed && loaded) {
    problem = velmora::store::FailedBecause(
                  "No se pudo borrar la carpeta temporal " + Quoted(copies), removed)
                  .reason();
    return false;
  }
  return loaded;
}

// Hashes the files in array order, each behind a marker: a single 0 byte for a missing file, or 1
// and the size for one that is present. Changing this layout would give unchanged files a new
// state, and one noted earlier would no longer match.
std::string StateOf(const WorkFileBytes& bytes) {
  velmora::platform::Sha256 digest;
  for (const std::optional<std::string>& file : bytes) {
    if (!file) {
      digest.Update(std::string_view("\0", 1));
      continue;
    }
    std::string head(9, '\0');
    head[0] = '\1';
    std::uint64_t size = file->size();
    // Writes the size as eight bytes, lowest first: 300 bytes gives 2C 01 and six zeros. Without
    // it, bytes moved from the end of one file to the start of the next could leave the hashed
    // stream ambiguous.
    for (std::size_t i = 1; i < head.size(); ++i, size >>= 8) {
      head[i] = static_cast<char>(size & 0xFF);
    }
    digest.Update(head);
    digest.Update(*file);
  }
  return "sha256:" + velmora::platform::HexOf(digest.Finish());
}

}  // namespace velmora::qor_tool
