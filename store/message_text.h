#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "platform/result.h"

// The sentences of the store's failure messages, built in one place.
namespace velmora::store {

// A path as failure descriptions name it: «/ruta/Qorconf.cfg».
inline std::string Quoted(std::string_view path) {
  std::string quoted("«");
  quoted.append(path).append("»");
  return quoted;
}

// A failure described by one whole sentence of its own.
inline platform::Result Failed(std::string sentence) {
  return platform::Result::Failure(std::move(sentence));
}

// A failed step: `what` failed for the platform's reason, as one sentence:
// "No se pudo leer «/ruta/Qorconf.tmp»: permiso denegado."
inline platform::Result FailedBecause(std::string_view what, const platform::Result& cause) {
  std::string sentence(what);
  sentence.append(": ").append(cause.reason()).append(".");
  return platform::Result::Failure(std::move(sentence));
}

// Descriptions of a failure that no step describes: an exception.
inline constexpr const char* kOutOfMemory = "No hay memoria suficiente.";
inline constexpr const char* kUnexpectedError = "Se produjo un error inesperado.";

// What the operator sees: the procedure's prefix (ending in a space), CR LF,
// and the description of the failure.
inline std::string FailureMessage(std::string_view prefix, std::string_view description) {
  std::string message(prefix);
  message.append("\r\n").append(description);
  return message;
}

}  // namespace velmora::store
