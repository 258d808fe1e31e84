/*
 * Gets the cipher key from the settings file or from given text and checks its form. Both ways end
 * in FromText, which alone marks a key valid; a failure comes back as an invalid key with its
 * problem text set, not as an exception or an error code.
 */
#include "store/file_key.h"

#include <algorithm>

#include "platform/file_system.h"
#include "platform/profile.h"
#include "platform/settings.h"
#include "store/message_text.h"

namespace velmora::store {
namespace {

constexpr std::size_t kKeyLength = 8;
// Large enough that a key too long is seen as too long, not cut to fit.
constexpr std::size_t kReadSize = 256;

// Plain ranges keep the test independent of the locale, and of the sign of char for bytes above
// 127.
bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

bool FileKey::IsWellFormed(std::string_view text) {
  return text.size() == kKeyLength && std::all_of(text.begin(), text.end(), IsAsciiLetter);
}

FileKey FileKey::FromSettings() { return FromSettingsFile(platform::SettingsFilePath()); }

FileKey FileKey::FromSettingsFile(const std::string& settingsPath) {
  FileKey key;
  // Checked first so that a missing file gets its own message, apart from a missing entry.
  if (!platform::FileExists(settingsPath)) {
    key.problem_ = "No se encontró el archivo de ajustes " + Quoted(settingsPath) +
                   ", que debe guardar la clave de cifrado.";
    return key;
  }
  std::string text = platform::ProfileRead(platform::kCipherSection, platform::kFileKeyEntry, "",
                                           kReadSize, settingsPath);
  // The plain copy goes as soon as the key has its own wiped one.
  struct Wipe {
    // A reference, so that the destructor wipes the string's own buffer on every return below.
    // Being declared after text, the guard is destroyed before it, while the buffer still exists.
    std::string& text;
    ~Wipe() { platform::WipeMemory(text.data(), text.size()); }
  } const wipe{text};
  if (text.empty()) {
    key.problem_ = "El archivo de ajustes " + Quoted(settingsPath) + " no tiene la entrada " +
                   platform::kFileKeyEntry + " en la sección [" + platform::kCipherSection +
                   "], o no se pudo leer.";
    return key;
  }
  // FromText's general message is replaced below by one naming the entry and the file; neither
  // repeats the rejected text.
  key = FromText(text);
  if (!key.valid_) {
    key.problem_ = "La entrada " + std::string(platform::kFileKeyEntry) +
                   " del archivo de ajustes " + Quoted(settingsPath) +
                   " no es válida: debe tener exactamente 8 letras ASCII.";
  }
  return key;
}

FileKey FileKey::Copy() const {
  FileKey copy;
  copy.valid_ = valid_;
  copy.text_ = text_.Copy();
  copy.problem_ = problem_;
  return copy;
}

FileKey FileKey::FromText(std::string_view text) {
  FileKey key;
  if (!IsWellFormed(text)) {
    key.problem_ = "La clave de cifrado no es válida: debe tener exactamente 8 letras ASCII.";
    return key;
  }
  key.valid_ = true;
  key.text_ = platform::SecretText(text);
  return key;
}

}  // namespace velmora::store
