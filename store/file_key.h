#pragma once

#include <string>

namespace velmora::store {

// The cipher key of both record files: 8 ASCII letters, read from the
// settings file. It is passed unchanged to every cipher call and is never
// logged or shown. A FileKey that could not be read carries a Spanish
// description of the problem, naming the settings file; every read or write
// cycle run with it fails with that description and writes nothing.
class FileKey {
 public:
  // Reads section "Cipher", key "FileKey" of the settings file at
  // platform::SettingsFilePath().
  static FileKey FromSettings();
  // Reads the same entry from the given settings file.
  static FileKey FromSettingsFile(const std::string& settingsPath);
  // A key given directly (tests, tools); validated by the same rule.
  static FileKey FromText(const std::string& text);

  bool valid() const { return valid_; }
  // The key text; empty unless valid().
  const std::string& text() const { return text_; }
  // Why the key is unusable; empty when valid().
  const std::string& problem() const { return problem_; }

  // True for exactly 8 ASCII letters.
  static bool IsWellFormed(const std::string& text);

 private:
  bool valid_ = false;
  std::string text_;
  std::string problem_;
};

}  // namespace velmora::store
