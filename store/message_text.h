#pragma once

#include <string>
#include <string_view>

namespace velmora::store {

// A path as failure descriptions name it: «/ruta/Qorconf.cfg».
inline std::string Quoted(std::string_view path) {
  std::string quoted("«");
  quoted.append(path).append("»");
  return quoted;
}

}  // namespace velmora::store
