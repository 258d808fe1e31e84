/*
 * Turns a BackupIndex into the lines of copia.txt and reads it back. Both directions share the key
 * constants and go through the files in kWorkFileNames order, but reading looks each line up by
 * its key, so lines after the heading may stand in another order. Parsing fills a local index and
 * hands it over only when each work file has passed, so a failure leaves the caller's index as it
 * was.
 */
#include "store/backup_index.h"

#include <cstdio>
#include <utility>

#include "store/backup_entry_name.h"

namespace velmora::store {
namespace {

constexpr const char* kIndexHeading = "copia de Velmora";
constexpr const char* kWorkDirKey = "ruta=";
constexpr const char* kMissingMark = "falta";
constexpr const char* kRestoringKey = "antes-de-restaurar=";

// The mask leaves at most four octal digits, so the text and its ending zero fit in the 8 chars.
std::string OctalOf(unsigned mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", mode & 07777);
  return text;
}

// The value of the first line that starts with `key`, after the heading;
// false when there is none.
bool ValueOf(const std::string& text, const std::string& key, std::string& value) {
  // The line break ties the key to the start of a line, so the same letters in the middle of a
  // value do not match.
  const std::string line = "\n" + key;
  const std::size_t at = text.find(line);
  if (at == std::string::npos) return false;
  const std::size_t from = at + line.size();
  // On a last line without a break, find returns npos and substr stops at the end of the text.
  value = text.substr(from, text.find('\n', from) - from);
  return true;
}

// A value that is no entry's name is shown as "?".
std::string RestoringOf(const std::string& text) {
  std::string value;
  if (!ValueOf(text, kRestoringKey, value)) return {};
  const bool plain = value.find_first_not_of("0123456789-T.Z") == std::string::npos;
  return plain && IsBackupEntryName(value) ? value : "?";
}

}  // namespace

std::string BackupIndexText(const BackupIndex& index) {
  std::string text = std::string(kIndexHeading) + "\n" + kWorkDirKey + index.workDir + "\n";
  if (!index.restoring.empty()) text += std::string(kRestoringKey) + index.restoring + "\n";
  for (std::size_t i = 0; i < kWorkFileCount; ++i) {
    const BackupIndexFile& file = index.files[i];
    text += kWorkFileNames[i];
    text += '=';
    if (file.present) {
      text += OctalOf(file.mode) + " " + std::to_string(file.size) + " " + file.digest;
    } else {
      text += kMissingMark;
    }
    text += '\n';
  }
  return text;
}

bool ParseBackupIndex(const std::string& text, BackupIndex& index) {
  if (!text.starts_with(std::string(kIndexHeading) + "\n")) return false;
  BackupIndex read;
  if (!ValueOf(text, kWorkDirKey, read.workDir)) read.workDir.clear();
  for (std::size_t i = 0; i < kWorkFileCount; ++i) {
    std::string value;
    if (!ValueOf(text, std::string(kWorkFileNames[i]) + "=", value)) return false;
    if (value == kMissingMark) continue;
    char digest[65] = {};
    unsigned long long size = 0;
    unsigned mode = 0;
    // The width of 64 leaves the last char of digest for the ending zero; a shorter digest fails
    // the size check.
    if (std::sscanf(value.c_str(), "%o %llu %64s", &mode, &size, digest) != 3 ||
        std::string(digest).size() != 64) {
      return false;
    }
    read.files[i] = BackupIndexFile{true, mode & 07777, size, digest};
  }
  read.restoring = RestoringOf(text);
  index = std::move(read);
  return true;
}

}  // namespace velmora::store
