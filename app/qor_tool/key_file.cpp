#include "key_file.h"

#include <sodium.h>

#include <algorithm>
#include <fstream>

#include "store/message_text.h"

namespace qor_tool {
namespace {

// A key line is 8 letters; this much tells a longer line apart without
// reading a large file whole.
constexpr std::size_t kReadLimit = 256;

// Cuts in place, so no unwiped copy of the key is left behind.
void KeepFirstLine(std::string& text) {
  text.resize(std::min(text.find('\n'), text.size()));
  if (!text.empty() && text.back() == '\r') {
    text.pop_back();
  }
}

}  // namespace

bool ReadKeyFile(const std::string& path, velmora::store::FileKey& key, std::string& problem) {
  std::ifstream in(path, std::ios::binary);
  std::string head(kReadLimit, '\0');
  if (in) {
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
  }
  if (!in && !in.eof()) {
    problem = "No se pudo leer el archivo de clave " + velmora::store::Quoted(path) + ".";
    return false;
  }
  head.resize(static_cast<std::size_t>(in.gcount()));
  KeepFirstLine(head);
  key = velmora::store::FileKey::FromText(head);
  sodium_memzero(head.data(), head.size());
  if (!key.valid()) {
    problem = "La primera línea del archivo de clave " + velmora::store::Quoted(path) +
              " no es una clave válida: debe tener exactamente 8 letras ASCII.";
    return false;
  }
  return true;
}

}  // namespace qor_tool
