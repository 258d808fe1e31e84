#include "key_file.h"

#include <sodium.h>

#include <array>
#include <string_view>

#include "platform/file_system.h"
#include "store/message_text.h"

namespace velmora::qor_tool {
namespace {

// A key line is 8 letters; this much tells a longer line apart without
// reading a large file whole.
constexpr std::size_t kReadLimit = 256;

// The first line, without its line end; a view into `text`, so no unwiped
// copy of the key is made.
std::string_view FirstLine(std::string_view text) {
  text = text.substr(0, text.find('\n'));
  if (!text.empty() && text.back() == '\r') {
    text.remove_suffix(1);
  }
  return text;
}

}  // namespace

bool ReadKeyFile(const std::string& path, velmora::store::FileKey& key, std::string& problem) {
  // Read without waiting: a fifo or a device is refused, never waited on.
  std::array<char, kReadLimit> head{};
  std::size_t got = 0;
  if (!velmora::platform::ReadFileStart(path, head, got)) {
    sodium_memzero(head.data(), head.size());
    problem = "No se pudo leer el archivo de clave " + velmora::store::Quoted(path) + ".";
    return false;
  }
  key = velmora::store::FileKey::FromText(FirstLine({head.data(), got}));
  sodium_memzero(head.data(), head.size());
  if (!key.valid()) {
    problem = "La primera línea del archivo de clave " + velmora::store::Quoted(path) +
              " no es una clave válida: debe tener exactamente 8 letras ASCII.";
    return false;
  }
  return true;
}

}  // namespace velmora::qor_tool
