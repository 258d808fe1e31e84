#pragma once

#include <string>
#include <string_view>

#include "platform/secret_text.h"

namespace velmora::store {

// The cipher key of both record files: 8 ASCII letters, read from the
// settings file. It is passed unchanged to every cipher call and is never
// logged or shown. A FileKey that could not be read carries a Spanish
// description of the problem, naming the settings file; every read or write
// cycle run with it fails with that description and writes nothing.
//
// The key text lives in locked memory that is wiped when the key goes; a
// FileKey moves but is never copied.
class FileKey {
 public:
  // Reads section "Cipher", key "FileKey" of the settings file at
  // platform::SettingsFilePath().
  static FileKey FromSettings();
  // Reads the same entry from the given settings file.
  static FileKey FromSettingsFile(const std::string& settingsPath);
  // A key given directly (tests, tools); validated by the same rule.
  static FileKey FromText(std::string_view text);

  FileKey() = default;
  FileKey(FileKey&&) noexcept = default;
  FileKey& operator=(FileKey&&) noexcept = default;
  FileKey(const FileKey&) = delete;
  FileKey& operator=(const FileKey&) = delete;

  // A second key with the same text, for a second owner; the only way to
  // copy one.
  FileKey Copy() const;

  bool valid() const { return valid_; }
  // The key text; empty unless valid().
  const platform::SecretText& text() const { return text_; }
  // Why the key is unusable; empty when valid().
  const std::string& problem() const { return problem_; }

  // True for exactly 8 ASCII letters.
  static bool IsWellFormed(std::string_view text);

 private:
  bool valid_ = false;
  platform::SecretText text_;
  std::string problem_;
};

}  // namespace velmora::store
