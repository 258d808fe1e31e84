#include "json_input.h"

#include <fstream>

#include "store/message_text.h"

namespace velmora::qor_tool {
namespace {

bool ReadAtMost(std::istream& stream, std::string& text) {
  text.clear();
  char buffer[16 * 1024];
  while (stream) {
    stream.read(buffer, sizeof buffer);
    text.append(buffer, static_cast<std::size_t>(stream.gcount()));
    if (text.size() > kJsonInputLimit) return false;
  }
  return true;
}

}  // namespace

bool ReadJsonInput(const std::string& path, std::istream& standardInput, std::string& text,
                   std::string& problem) {
  const std::string name = path == "-" ? "la entrada estándar" : velmora::store::Quoted(path);
  bool fits = false;
  if (path == "-") {
    fits = ReadAtMost(standardInput, text);
    if (!standardInput.eof() && fits) {
      problem = "No se pudo leer el documento JSON de " + name + ".";
      return false;
    }
  } else {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
      problem = "No se pudo abrir el documento JSON " + name + ".";
      return false;
    }
    fits = ReadAtMost(file, text);
    if (fits && !file.eof()) {
      problem = "No se pudo leer el documento JSON " + name + ".";
      return false;
    }
  }
  if (!fits) {
    text.clear();
    problem = "El documento JSON de " + name + " pasa de " +
              std::to_string(kJsonInputLimit / 1024) + " KiB; no se ha leído entero.";
    return false;
  }
  return true;
}

}  // namespace velmora::qor_tool
