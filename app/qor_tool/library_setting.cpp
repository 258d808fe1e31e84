#include "library_setting.h"

#include "platform/cipher_library.h"
#include "platform/file_snapshot.h"
#include "platform/file_system.h"
#include "platform/settings.h"
#include "store/message_text.h"

namespace velmora::qor_tool {

bool CheckLibraryToWrite(const std::string& given, std::string& fullPath, std::string& problem) {
#ifdef _WIN32
  // GetFullPathName: made absolute, links left as they are.
  fullPath = velmora::platform::CanonicalPath(given);
#else
  // A full path stays as given: a link the operator chose (a "current"
  // version, say) must go on being followed at each load.
  fullPath = given.starts_with('/') ? given : velmora::platform::CanonicalPath(given);
#endif
  if (velmora::platform::Result checked = velmora::platform::CheckCipherLibrary(fullPath);
      !checked) {
    problem = "No se anotó la biblioteca en los ajustes: " + checked.reason() + ".";
    return false;
  }
  return true;
}

bool WriteLibrary(const std::string& settingsPath, const std::string& fullPath, InitOutcome outcome,
                  std::string& problem) {
  const velmora::platform::Result written =
      velmora::platform::WriteLibrarySetting(settingsPath, fullPath);
  if (written) return true;
  if (outcome == InitOutcome::kCreated) {
    static_cast<void>(velmora::platform::RemoveFile(settingsPath));
  }
  problem = "No se pudo anotar " + velmora::store::Quoted(fullPath) + " en la entrada " +
            velmora::platform::kLibraryEntry + "= de " + velmora::store::Quoted(settingsPath) +
            ": " + written.reason() + ".";
  return false;
}

}  // namespace velmora::qor_tool
