/*
 * Writes freshly generated settings text to a new owner-only file and turns the platform's outcome
 * into an InitOutcome, with a Spanish message for each kind of failure.
 */
#include "settings_init.h"

#include <sodium.h>

#include <string_view>

#include "platform/owner_only_file.h"
#include "settings_text.h"
#include "store/message_text.h"

namespace velmora::qor_tool {

using velmora::platform::NewFileOutcome;

InitOutcome CreateSettingsFile(const std::string& path, std::string& problem) {
  SettingsText content{};
  const std::size_t length = NewSettingsText(content);
  std::string reason;
  const NewFileOutcome outcome = velmora::platform::CreateOwnerOnlyFile(
      path, std::string_view(content.data(), length), reason);
  // Wiped before the outcome is examined, so the key leaves this buffer on failure as well as on
  // success. sodium_memzero is used because a compiler may drop a plain memset of a buffer that is
  // not read again.
  sodium_memzero(content.data(), content.size());
  const std::string quoted = velmora::store::Quoted(path);
  switch (outcome) {
    case NewFileOutcome::kCreated:
      return InitOutcome::kCreated;
    case NewFileOutcome::kAlreadyThere:
      return InitOutcome::kAlreadyThere;
    case NewFileOutcome::kFolderFailed:
      problem =
          "No se pudo crear la carpeta del archivo de ajustes " + quoted + ": " + reason + ".";
      break;
    case NewFileOutcome::kCreateFailed:
      problem = "No se pudo crear el archivo de ajustes " + quoted + ": " + reason + ".";
      break;
    case NewFileOutcome::kWriteFailed:
      problem = "No se pudo escribir el archivo de ajustes " + quoted + ".";
      break;
  }
  return InitOutcome::kFailed;
}

}  // namespace velmora::qor_tool
