// CreateSettingsFile on Windows: missing folders and the file itself get the
// owner-only DACL where Linux gives them 0700 and 0600.
#include <sodium.h>
#include <windows.h>

#include <string>

#include "platform/owner_only_win32.h"
#include "platform/windows_text.h"
#include "settings_init.h"
#include "settings_text.h"
#include "store/message_text.h"

namespace velmora::qor_tool {
namespace {

using velmora::platform::LastErrorText;
using velmora::platform::OwnerOnlySecurity;
using velmora::platform::WideFromUtf8;

// Any failure to read the attributes counts as absent, so a false result is only a hint;
// CREATE_NEW in CreateSettingsFile has the final say.
bool Exists(const std::wstring& path) {
  return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Creates each missing folder of `folder` owner-only; existing ones stay.
// The error of the first failure, else 0.
DWORD MakeFolders(const std::wstring& folder) {
  OwnerOnlySecurity security(true);
  if (!security.ok()) return ::GetLastError();
  // Walks the prefixes from the outermost inwards, since CreateDirectoryW makes one level at a
  // time. For C:\a\b the prefixes are "C:", which is skipped, then "C:\a" and "C:\a\b".
  for (std::size_t separator = folder.find_first_of(L"\\/", 1);;
       separator = folder.find_first_of(L"\\/", separator + 1)) {
    const std::wstring prefix = folder.substr(0, separator);
    // "C:" and "\\server\share" are no folders to create.
    const bool root = prefix.size() == 2 && prefix[1] == L':';
    if (!prefix.empty() && !root && !Exists(prefix)) {
      // Another process may create the folder between Exists and this call; that counts as
      // success.
      if (!::CreateDirectoryW(prefix.c_str(), security.attributes()) &&
          ::GetLastError() != ERROR_ALREADY_EXISTS) {
        return ::GetLastError();
      }
    }
    // npos means the prefix was the whole folder. Returning here also keeps the loop step from
    // computing npos + 1, which wraps to 0 and would start the walk again.
    if (separator == std::wstring::npos) return 0;
  }
}

// A bare file name gives ".", and a file directly under a leading separator gives an empty string,
// which MakeFolders passes over.
std::wstring FolderOf(const std::wstring& path) {
  const std::size_t separator = path.find_last_of(L"\\/");
  return separator == std::wstring::npos ? std::wstring(L".") : path.substr(0, separator);
}

// Succeeds only if all bytes were accepted and flushed, so a short write or a late device error is
// reported as failure. The buffer is wiped either way.
bool WriteNewKey(HANDLE file) {
  SettingsText content{};
  const std::size_t length = NewSettingsText(content);
  DWORD written = 0;
  const bool ok =
      ::WriteFile(file, content.data(), static_cast<DWORD>(length), &written, nullptr) &&
      written == length && ::FlushFileBuffers(file);
  sodium_memzero(content.data(), content.size());
  return ok;
}

}  // namespace

InitOutcome CreateSettingsFile(const std::string& path, std::string& problem) {
  const std::wstring wide = WideFromUtf8(path);
  // Checked before MakeFolders so that an existing file ends the call with nothing created.
  if (Exists(wide)) return InitOutcome::kAlreadyThere;
  const std::string quoted = velmora::store::Quoted(path);
  if (const DWORD error = MakeFolders(FolderOf(wide)); error != 0) {
    problem = "No se pudo crear la carpeta del archivo de ajustes " + quoted + ": " +
              LastErrorText(error) + ".";
    return InitOutcome::kFailed;
  }
  OwnerOnlySecurity security;
  // CREATE_NEW: a file that appeared meanwhile is never overwritten.
  HANDLE file = security.ok() ? ::CreateFileW(wide.c_str(), GENERIC_WRITE, 0, security.attributes(),
                                              CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr)
                              : INVALID_HANDLE_VALUE;
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    // The file appeared after the Exists check, so the result is the same as if it had been found
    // there.
    if (error == ERROR_FILE_EXISTS) return InitOutcome::kAlreadyThere;
    problem =
        "No se pudo crear el archivo de ajustes " + quoted + ": " + LastErrorText(error) + ".";
    return InitOutcome::kFailed;
  }
  const bool written = WriteNewKey(file);
  // CloseHandle comes first in the condition so that it runs even when the write failed: the file
  // was opened without sharing, and DeleteFileW could not remove it while the handle is open.
  if (!::CloseHandle(file) || !written) {
    ::DeleteFileW(wide.c_str());
    problem = "No se pudo escribir el archivo de ajustes " + quoted + ".";
    return InitOutcome::kFailed;
  }
  return InitOutcome::kCreated;
}

}  // namespace velmora::qor_tool
