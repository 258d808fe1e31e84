#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "store/file_state.h"

// copia.txt, the index of one backup entry: a heading, the working directory,
// for a copy made by a restore the entry being restored, then one line per
// work file with its permission bits (octal), size and SHA-256 (hex), or
// "falta" when the file was not there:
//
//   copia de Velmora
//   ruta=/home/ana/qor
//   Qorconf.cfg=0600 1234 9f86d0…
//   Qorconex.cfg=falta
namespace velmora::store {

inline constexpr const char* kBackupIndexName = "copia.txt";

struct BackupIndexFile {
  bool present = false;
  unsigned mode = 0;  // permission bits, 07777 at most
  std::uint64_t size = 0;
  std::string digest;  // SHA-256 of the bytes, 64 hex digits

  bool operator==(const BackupIndexFile&) const = default;
};

struct BackupIndex {
  std::string workDir;  // canonical; empty when an index read back names none
  // The entry a restore was about to put back; empty for a save's copy. Read
  // back, a value that is no entry's name reads as "?".
  std::string restoring;
  std::array<BackupIndexFile, kWorkFileCount> files{};  // in kWorkFileNames order

  bool operator==(const BackupIndex&) const = default;
};

std::string BackupIndexText(const BackupIndex& index);

// False when `text` is not an index: no heading, a work file without its
// line, or a line that is neither "falta" nor bits, size and digest.
bool ParseBackupIndex(const std::string& text, BackupIndex& index);

}  // namespace velmora::store
