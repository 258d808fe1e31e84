#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/data_folder.h"
#include "platform/private_folder.h"
#include "platform/result.h"
#include "store/backup_index.h"        // kBackupIndexName
#include "store/backup_path_record.h"  // kBackupPathName
#include "store/file_state.h"

// The backups taken before every save: one folder per working directory
// under the user's backup folder, one entry per save inside it, each entry
// holding the three files byte for byte as they were (the two .cfg still
// enciphered) and an index, copia.txt, naming each file with its permission
// bits, size and SHA-256, or noting it missing, and, for the copy a restore
// makes first, the entry being restored. Everything is owner-only and
// synced; an entry is written under a temporary name and renamed into place
// whole. Links inside the tree are never followed.
namespace velmora::store {

inline constexpr std::size_t kKeptBackups = 20;

struct KeptFile {
  bool present = false;
  unsigned mode = 0;  // permission bits the file had
  std::string bytes;
};

struct BackupEntry {
  std::string name;  // sortable: the oldest first
  bool readable = false;
  std::array<bool, kWorkFileCount> present{};  // when readable
  // Made by a restore, of the files as they were before it: the entry it was
  // restoring. Empty for an entry made by a save (and for every entry of
  // versions that did not note it).
  std::string restoring;
};

class Backups {
 public:
  // `dataDirectory`: where the program's data folder lives (by default the
  // user's, platform::UserDataDirectory()).
  explicit Backups(std::string dataDirectory = platform::UserDataDirectory());

  // The working directory as the backups know it: absolute, links resolved.
  static std::string CanonicalWorkDir(const std::string& workDir);
  // Its folder's name: the end of the path, readable, and a short hash of all of it.
  static std::string FolderName(const std::string& canonicalWorkDir);
  // Where the backups of `workDir` are kept.
  std::string FolderPath(const std::string& workDir) const;

  // Keeps the files of `state` (read with their bytes) as a new entry, then
  // removes all but the newest kKeptBackups. A file that is not a readable
  // regular file makes it fail: it could not be kept. When none of the
  // three is there, nothing needs keeping: success with `entryName` empty.
  // Failure reasons are whole Spanish sentences. `restoring`: for the copy
  // a restore makes first, the entry it is about to put back; the index
  // notes it, so that such copies are told from those of saves.
  platform::Result Make(const WorkFilesState& state, std::string& entryName,
                        const std::string& restoring = {}) const;

  // The entries of `workDir`, oldest first; none when it has no folder yet.
  platform::Result List(const std::string& workDir, std::vector<BackupEntry>& entries) const;

  // The files of one entry, each checked against the index.
  platform::Result Read(const std::string& workDir, const std::string& entryName,
                        std::array<KeptFile, kWorkFileCount>& files) const;

 private:
  platform::Result OpenFolder(const std::string& canonicalWorkDir, bool create,
                              platform::PrivateFolder& folder, bool& exists) const;

  std::string dataDirectory_;
};

}  // namespace velmora::store
