// The fair floor of velmora.exe's start-up: the minimal window again, in a
// program that pays for what velmora.exe cannot do without. It imports the
// same system libraries (the build checks the list), carries the same
// manifest (common controls 6, DPI awareness) and resources, starts COM for
// the shell's folder browser and registers the common controls, as
// velmora.exe does before it builds its window.
#include <windows.h>
// After windows.h, on whose definitions they build.
#include <commctrl.h>
#include <objbase.h>
#include <shlobj.h>

namespace {

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) {
    DestroyWindow(window);
    return 0;
  }
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE /*previous*/, LPSTR /*commandLine*/,
                   int /*show*/) {
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  // One call into each of the shell and the registry library, which
  // velmora.exe imports for its folder browser and its settings: both are
  // loaded, and cost, at start whatever is called.
  wchar_t path[MAX_PATH] = {};
  SHGetPathFromIDListW(nullptr, path);
  RegCloseKey(nullptr);

  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = &WindowProc;
  windowClass.hInstance = instance;
  windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  windowClass.lpszClassName = L"FairFloorWindow";
  RegisterClassExW(&windowClass);
  RECT frame{0, 0, 495, 447};
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
  AdjustWindowRectEx(&frame, style, FALSE, 0);
  HWND window = CreateWindowExW(0, L"FairFloorWindow", L"Ventana mínima", style, CW_USEDEFAULT,
                                CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top,
                                nullptr, nullptr, instance, nullptr);
  HWND label = CreateWindowExW(0, L"STATIC", L"Configuración del QOR", WS_CHILD | WS_VISIBLE, 10,
                               10, 200, 16, window, nullptr, instance, nullptr);
  // In the dialog font, as velmora.exe's texts are.
  HFONT font = CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH | FF_DONTCARE, L"MS Shell Dlg 2");
  SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);
  MSG message{};
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  DeleteObject(font);
  if (SUCCEEDED(com)) CoUninitialize();
  return 0;
}
