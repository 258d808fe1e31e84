#include "app/win32/windows_application.h"

#include <windows.h>
// After <windows.h>, which they need.
#include <commctrl.h>
#include <objbase.h>

#include "platform/process_hardening.h"
#include "store/file_key.h"
#include "win32/dialogs.h"
#include "win32/main_window.h"
#include "win32/message_loop.h"

namespace velmora::app {

int RunWindows() {
  // Before the key is read: nothing of this process goes into a crash report.
  static_cast<void>(platform::MakeProcessUndumpable());
  // The folder browser is a shell dialog and needs COM on this thread.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);

  int code = 0;
  {
    win32::SystemDialogs dialogs;
    // A key that cannot be read is no reason not to open: every load then
    // fails with the store's message, which names the settings file.
    win32::MainWindow window(store::FileKey::FromSettings(), dialogs, [] { PostQuitMessage(0); });
    window.Show();
    code = win32::RunMessageLoop();
  }
  if (SUCCEEDED(com)) CoUninitialize();
  return code;
}

}  // namespace velmora::app
