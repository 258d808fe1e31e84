#include <windows.h>
// After windows.h, on whose definitions they build.
#include <objbase.h>
#include <shlobj.h>

#include "win32/dialogs.h"
#include "win32/text.h"

namespace velmora::win32 {

UINT MessageBoxStyle(window::MessageIcon icon, window::MessageButtons buttons) {
  UINT style = buttons == window::MessageButtons::kYesNo ? MB_YESNO : MB_OK;
  if (icon == window::MessageIcon::kInformation) style |= MB_ICONINFORMATION;
  if (icon == window::MessageIcon::kQuestion) style |= MB_ICONQUESTION;
  return style;
}

window::MessageResult MessageBoxResult(int pressed) {
  if (pressed == IDYES) return window::MessageResult::kYes;
  if (pressed == IDNO) return window::MessageResult::kNo;
  return window::MessageResult::kOk;
}

window::MessageResult SystemDialogs::ShowMessage(HWND owner, const std::string& text,
                                                 window::MessageIcon icon,
                                                 window::MessageButtons buttons,
                                                 const std::string& title) {
  // The wide form, so that no character of a path is lost to the code page.
  return MessageBoxResult(
      MessageBoxW(owner, Wide(text).c_str(), Wide(title).c_str(), MessageBoxStyle(icon, buttons)));
}

std::optional<std::string> SystemDialogs::BrowseForFolder(HWND owner, const std::string& prompt,
                                                          unsigned flags) {
  const std::string title = AnsiFromUtf8Substituting(prompt);  // valid until the call returns
  BROWSEINFOA request{};
  request.hwndOwner = owner;
  request.pidlRoot = nullptr;  // the desktop
  request.pszDisplayName = nullptr;
  request.lpszTitle = title.c_str();
  request.ulFlags = flags | BIF_RETURNONLYFSDIRS;
  request.lpfn = nullptr;  // nothing preselected
  request.lParam = 0;
  PIDLIST_ABSOLUTE item = SHBrowseForFolderA(&request);
  if (item == nullptr) return std::nullopt;
  char path[MAX_PATH] = {};
  SHGetPathFromIDListA(item, path);
  CoTaskMemFree(item);
  return Utf8FromAnsi(path);
}

}  // namespace velmora::win32
