// The [Cipher] Library= entry, on both systems: read and written with the
// profile calls, its text converted where the value meets the file's bytes.
#include "platform/profile.h"
#include "platform/settings.h"
#include "platform/windows1252.h"

namespace velmora::platform {
namespace {

// Windows' longest path, in characters, with room to see a longer value.
constexpr std::size_t kReadSize = 32768 + 2;

}  // namespace

Result ReadLibrarySetting(const std::string& settingsPath, std::string& library) {
  library.clear();
  const std::string value = ProfileRead(kCipherSection, kLibraryEntry, "", kReadSize, settingsPath);
  if (value.size() >= kReadSize - 1) {
    return Result::Failure("la entrada Library= es demasiado larga para ser una ruta");
  }
  library = AnsiCodePageToUtf8(value);
  return Result::Success();
}

Result WriteLibrarySetting(const std::string& settingsPath, const std::string& library) {
  const std::string bytes = Utf8ToAnsiCodePage(library);
  // "?" stands for what the code page lacks: that would be another path.
  if (AnsiCodePageToUtf8(bytes) != library) {
    return Result::Failure(
        "la ruta tiene caracteres que el archivo de ajustes, de texto de 8 bits, no puede "
        "guardar");
  }
  if (bytes.size() >= kReadSize - 1) return Result::Failure("la ruta es demasiado larga");
  if (!ProfileWrite(kCipherSection, kLibraryEntry, bytes, settingsPath)) {
    return Result::Failure("no se pudo escribir el archivo de ajustes");
  }
  return Result::Success();
}

}  // namespace velmora::platform
