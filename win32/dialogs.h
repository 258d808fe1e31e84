#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "window/controls.h"

namespace velmora::win32 {

// The system's modal dialogs that the main window opens: message boxes and
// the folder browser. The program uses SystemDialogs; tests inject their own.
class Dialogs {
 public:
  virtual ~Dialogs() = default;
  virtual window::MessageResult ShowMessage(HWND owner, const std::string& text,
                                            window::MessageIcon icon,
                                            window::MessageButtons buttons,
                                            const std::string& title) = 0;
  // nullopt when the operator cancelled; empty text when the chosen item has
  // no file-system path.
  virtual std::optional<std::string> BrowseForFolder(HWND owner, const std::string& prompt,
                                                     unsigned flags) = 0;
};

class SystemDialogs final : public Dialogs {
 public:
  // A message box with the system's icon and buttons (the system words the
  // buttons in its own language).
  window::MessageResult ShowMessage(HWND owner, const std::string& text, window::MessageIcon icon,
                                    window::MessageButtons buttons,
                                    const std::string& title) override;
  // SHBrowseForFolderA with the prompt above the tree, from the desktop,
  // nothing preselected, `flags` with BIF_RETURNONLYFSDIRS; the path through
  // SHGetPathFromIDListA into MAX_PATH characters; the item list released with
  // CoTaskMemFree. Texts cross in the ANSI code page.
  std::optional<std::string> BrowseForFolder(HWND owner, const std::string& prompt,
                                             unsigned flags) override;
};

// The style bits of MessageBox for an icon and a set of buttons.
UINT MessageBoxStyle(window::MessageIcon icon, window::MessageButtons buttons);
// The result for MessageBox's return value.
window::MessageResult MessageBoxResult(int pressed);

}  // namespace velmora::win32
