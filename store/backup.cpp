#include "store/backup.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "platform/file_snapshot.h"
#include "platform/sha256.h"
#include "platform/utf8.h"
#include "store/backup_entry_name.h"
#include "store/backup_path_record.h"
#include "store/message_text.h"
#include "store/work_files.h"

namespace velmora::store {
namespace {

using platform::EntryKind;
using platform::FileKind;
using platform::PrivateFolder;
using platform::Result;

constexpr std::size_t kReadablePartSize = 80;
constexpr std::size_t kHashPartSize = 12;
// An entry left half-written by a process that died is removed once it is
// this old; a younger one may still be being written by another process.
constexpr std::int64_t kStaleTemporaryNs = 3600LL * 1'000'000'000;

std::string Child(const std::string& folder, const std::string& name) {
  return folder + kPathSeparator + name;
}

// The readable part of a folder name: the path's end, separators and
// anything unprintable made "_", whole UTF-8 characters kept.
std::string ReadablePart(const std::string& path) {
  std::string readable;
  std::size_t position = 0;
  while (position < path.size()) {
    const std::size_t start = position;
    const char32_t c = platform::DecodeUtf8(path, position);
    if (c == platform::kInvalidCodePoint || c < 0x20 || c == 0x7F || c == U'/' || c == U'\\' ||
        c == U':' || c == U'*' || c == U'?' || c == U'"' || c == U'<' || c == U'>' || c == U'|') {
      readable += '_';
    } else {
      readable.append(path, start, position - start);
    }
  }
  const std::size_t first = readable.find_first_not_of('_');
  readable = first == std::string::npos ? std::string() : readable.substr(first);
  if (readable.size() > kReadablePartSize) {
    std::size_t cut = readable.size() - kReadablePartSize;
    while (cut < readable.size() && (static_cast<unsigned char>(readable[cut]) & 0xC0) == 0x80) {
      ++cut;  // not in the middle of a character
    }
    readable = readable.substr(cut);
  }
  if (readable.empty()) return "raiz";
  if (readable.front() == '.') readable.insert(readable.begin(), '_');
  return readable;
}

// What the index of an entry of `state` notes.
BackupIndex IndexOf(const std::string& canonicalWorkDir, const WorkFilesState& state,
                    const std::string& restoring) {
  BackupIndex index{canonicalWorkDir, restoring, {}};
  for (std::size_t i = 0; i < kWorkFileCount; ++i) {
    const WorkFileState& file = state.file(i);
    if (file.kind != FileKind::kRegular) continue;
    index.files[i] = BackupIndexFile{true, file.identity.mode & 07777, file.bytes.size(),
                                     platform::HexOf(file.digest)};
  }
  return index;
}

Result CheckKeepable(const WorkFilesState& state) {
  for (std::size_t i = 0; i < kWorkFileCount; ++i) {
    const WorkFileState& file = state.file(i);
    const std::string path = Quoted(WorkFilePath(state.workDir(), kWorkFileNames[i]));
    if (file.kind == FileKind::kNotRegular) {
      return Failed(path + " " + file.reason + ", y de eso no se puede guardar una copia.");
    }
    if (file.kind == FileKind::kUnreadable) {
      return Failed("No se pudo leer " + path + " para la copia: " + file.reason + ".");
    }
  }
  return Result::Success();
}

void RemoveOld(const PrivateFolder& folder) {
  std::vector<std::string> names;
  if (!folder.Names(names)) return;
  std::vector<std::string> entries;
  const std::int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
  for (const std::string& name : names) {
    EntryKind kind = EntryKind::kMissing;
    if (!folder.KindOf(name, kind)) continue;
    if (name.starts_with(kBackupTemporaryPrefix)) {
      std::int64_t modified = 0;
      if (folder.ModifiedNs(name, modified) && now - modified > kStaleTemporaryNs) {
        static_cast<void>(folder.RemoveTree(name));
      }
    } else if (IsBackupEntryName(name) && kind == EntryKind::kFolder) {
      entries.push_back(name);
    }
  }
  if (entries.size() <= kKeptBackups) return;
  std::sort(entries.begin(), entries.end());
  const std::size_t excess = entries.size() - kKeptBackups;
  // Not synced: a removal lost to a crash only leaves an old entry for the
  // next save to remove.
  for (std::size_t i = 0; i < excess; ++i) static_cast<void>(folder.RemoveTree(entries[i]));
}

// Writes the files and the index into the new entry and syncs it.
Result FillEntry(const PrivateFolder& entry, const WorkFilesState& state,
                 const std::string& index) {
  for (std::size_t i = 0; i < kWorkFileCount; ++i) {
    if (state.file(i).kind != FileKind::kRegular) continue;
    if (Result written = entry.WriteNewFile(kWorkFileNames[i], state.file(i).bytes); !written) {
      return written;
    }
  }
  if (Result written = entry.WriteNewFile(kBackupIndexName, index); !written) return written;
  return entry.Sync();
}

// Creates the entry under a temporary name of its own.
Result CreateTemporary(const PrivateFolder& folder, std::string& base, std::string& temporary,
                       PrivateFolder& entry) {
  Result created = Result::Failure("no se pudo elegir un nombre");
  for (int attempt = 0; attempt < 10; ++attempt) {
    base = BackupTimestampName();
    temporary = kBackupTemporaryPrefix + base;
    created = folder.CreateChild(temporary, entry);
    if (created) return created;
    EntryKind kind = EntryKind::kMissing;
    if (!folder.KindOf(temporary, kind) || kind == EntryKind::kMissing) break;
  }
  return FailedBecause("No se pudo crear la copia en " + Quoted(Child(folder.path(), temporary)),
                       created);
}

// Renames the finished entry to its timestamp, or the first free name after it.
Result Publish(const PrivateFolder& folder, const std::string& temporary, const std::string& base,
               std::string& entryName) {
  Result renamed = Result::Failure("no se pudo elegir un nombre");
  for (int suffix = 0; suffix < 100; ++suffix) {
    const std::string name = suffix == 0 ? base : base + "-" + std::to_string(suffix);
    renamed = folder.RenameNoReplace(temporary, name);
    if (renamed) {
      entryName = name;
      return folder.Sync();
    }
    EntryKind kind = EntryKind::kMissing;
    if (!folder.KindOf(name, kind) || kind == EntryKind::kMissing) break;
  }
  return renamed;
}

// Opens, one level at a time and never through a link, the backup folder
// `folderName` under the data directory, making each missing level when
// `create`. Without `create`, a missing level is no failure: `found` stays
// false.
Result OpenLevels(const std::string& dataDirectory, const std::string& folderName, bool create,
                  PrivateFolder& folder, bool& found) {
  found = false;
  PrivateFolder current;
  if (Result opened = current.OpenBase(dataDirectory, create); !opened) {
    return FailedBecause("No se pudo usar la carpeta de datos " + Quoted(dataDirectory), opened);
  }
  const std::string levels[] = {platform::kDataFolderName, platform::kBackupFolderName, folderName};
  for (const std::string& level : levels) {
    const std::string path = Child(current.path(), level);
    if (!create) {
      EntryKind kind = EntryKind::kMissing;
      if (current.KindOf(level, kind) && kind == EntryKind::kMissing) return Result::Success();
    }
    PrivateFolder next;
    if (Result opened = current.OpenChild(level, create, next); !opened) {
      return FailedBecause("No se pudo usar la carpeta de copias " + Quoted(path), opened);
    }
    current = std::move(next);
  }
  folder = std::move(current);
  found = true;
  return Result::Success();
}

}  // namespace

Backups::Backups(std::string dataDirectory) : dataDirectory_(std::move(dataDirectory)) {}

std::string Backups::CanonicalWorkDir(const std::string& workDir) {
  return platform::CanonicalPath(workDir);
}

std::string Backups::FolderName(const std::string& canonicalWorkDir) {
  const std::string hash =
      platform::HexOf(platform::Sha256Of(canonicalWorkDir)).substr(0, kHashPartSize);
  return ReadablePart(canonicalWorkDir) + "-" + hash;
}

std::string Backups::FolderPath(const std::string& workDir) const {
  return Child(Child(Child(dataDirectory_, platform::kDataFolderName), platform::kBackupFolderName),
               FolderName(CanonicalWorkDir(workDir)));
}

Result Backups::OpenFolder(const std::string& canonicalWorkDir, bool create, PrivateFolder& folder,
                           bool& exists) const {
  exists = false;
  if (dataDirectory_.empty()) {
    return Failed(
        "No se sabe cuál es la carpeta de datos del usuario: ni XDG_DATA_HOME ni HOME dan una ruta "
        "absoluta.");
  }
  if (!create && !platform::IsFolder(dataDirectory_)) return Result::Success();
  PrivateFolder opened;
  bool found = false;
  if (Result done = OpenLevels(dataDirectory_, FolderName(canonicalWorkDir), create, opened, found);
      !done || !found) {
    return done;
  }
  if (Result recorded = CheckBackupPathRecord(opened, canonicalWorkDir, create); !recorded) {
    return recorded;
  }
  folder = std::move(opened);
  exists = true;
  return Result::Success();
}

Result Backups::Make(const WorkFilesState& state, std::string& entryName,
                     const std::string& restoring) const {
  entryName.clear();
  if (Result keepable = CheckKeepable(state); !keepable) return keepable;
  if (state.AllMissing()) return Result::Success();
  const std::string canonical = CanonicalWorkDir(state.workDir());
  PrivateFolder folder;
  bool exists = false;
  if (Result opened = OpenFolder(canonical, true, folder, exists); !opened) return opened;

  std::string base;
  std::string temporary;
  PrivateFolder entry;
  if (Result created = CreateTemporary(folder, base, temporary, entry); !created) return created;
  Result done = FillEntry(entry, state, BackupIndexText(IndexOf(canonical, state, restoring)));
  if (done) done = Publish(folder, temporary, base, entryName);
  if (!done) {
    static_cast<void>(folder.RemoveTree(temporary));
    if (!entryName.empty()) static_cast<void>(folder.RemoveTree(entryName));
    entryName.clear();
    return FailedBecause(
        "No se pudo escribir la copia en " + Quoted(Child(folder.path(), temporary)), done);
  }
  RemoveOld(folder);
  return Result::Success();
}

Result Backups::List(const std::string& workDir, std::vector<BackupEntry>& entries) const {
  entries.clear();
  PrivateFolder folder;
  bool exists = false;
  if (Result opened = OpenFolder(CanonicalWorkDir(workDir), false, folder, exists); !opened) {
    return opened;
  }
  if (!exists) return Result::Success();
  std::vector<std::string> names;
  if (Result listed = folder.Names(names); !listed) {
    return FailedBecause("No se pudo leer la carpeta de copias " + Quoted(folder.path()), listed);
  }
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    EntryKind kind = EntryKind::kMissing;
    if (!IsBackupEntryName(name) || !folder.KindOf(name, kind) || kind != EntryKind::kFolder)
      continue;
    BackupEntry listed{name, false, {}, {}};
    PrivateFolder entry;
    std::string index;
    BackupIndex read;
    if (folder.OpenChild(name, false, entry) &&
        entry.ReadFile(kBackupIndexName, index, 64 * 1024) && ParseBackupIndex(index, read)) {
      listed.readable = true;
      for (std::size_t i = 0; i < kWorkFileCount; ++i) listed.present[i] = read.files[i].present;
      listed.restoring = read.restoring;
    }
    entries.push_back(std::move(listed));
  }
  return Result::Success();
}

Result Backups::Read(const std::string& workDir, const std::string& entryName,
                     std::array<KeptFile, kWorkFileCount>& files) const {
  if (!IsBackupEntryName(entryName)) {
    return Failed(Quoted(entryName) + " no es el nombre de una copia (por ejemplo " +
                  "2026-12-30T064339.123456Z).");
  }
  PrivateFolder folder;
  bool exists = false;
  if (Result opened = OpenFolder(CanonicalWorkDir(workDir), false, folder, exists); !opened) {
    return opened;
  }
  if (!exists) return Failed("No hay copias de " + Quoted(workDir) + ".");
  const std::string entryPath = Child(folder.path(), entryName);
  EntryKind kind = EntryKind::kMissing;
  if (!folder.KindOf(entryName, kind) || kind == EntryKind::kMissing) {
    return Failed("No existe la copia " + Quoted(entryName) + " de " + Quoted(workDir) + ".");
  }
  PrivateFolder entry;
  if (Result opened = folder.OpenChild(entryName, false, entry); !opened) {
    return FailedBecause("No se pudo abrir la copia " + Quoted(entryPath), opened);
  }
  std::string index;
  BackupIndex noted;
  if (Result read = entry.ReadFile(kBackupIndexName, index, 64 * 1024); !read) {
    return FailedBecause("No se pudo leer el índice de la copia " + Quoted(entryPath), read);
  }
  if (!ParseBackupIndex(index, noted)) {
    return Failed("El índice de la copia " + Quoted(entryPath) + " está dañado.");
  }
  std::array<KeptFile, kWorkFileCount> read{};
  for (std::size_t i = 0; i < kWorkFileCount; ++i) {
    const BackupIndexFile& line = noted.files[i];
    if (!line.present) continue;
    KeptFile& file = read[i];
    if (Result got = entry.ReadFile(kWorkFileNames[i], file.bytes, platform::kSnapshotSizeLimit);
        !got) {
      return FailedBecause("No se pudo leer " + Quoted(Child(entryPath, kWorkFileNames[i])), got);
    }
    if (file.bytes.size() != line.size ||
        platform::HexOf(platform::Sha256Of(file.bytes)) != line.digest) {
      return Failed("La copia " + Quoted(Child(entryPath, kWorkFileNames[i])) +
                    " no coincide con lo anotado en su índice: está dañada.");
    }
    file.present = true;
    file.mode = line.mode;
  }
  files = std::move(read);
  return Result::Success();
}

}  // namespace velmora::store
