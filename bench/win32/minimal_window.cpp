// The yardstick of velmora.exe's start-up: the least a Win32 program does to
// show one window with one label, at frmMain's size.
#include <windows.h>

namespace {

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Closing takes two steps: DestroyWindow sends WM_DESTROY to this same procedure, whose
  // PostQuitMessage makes GetMessageW return 0 and so ends the loop.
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
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = &WindowProc;
  windowClass.hInstance = instance;
  windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  windowClass.lpszClassName = L"MinimalWindow";
  RegisterClassExW(&windowClass);
  // 495 x 447 is the client area. AdjustWindowRectEx grows the rectangle by border and caption,
  // which makes left and top negative, so the window's size is taken from the differences.
  RECT frame{0, 0, 495, 447};
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
  AdjustWindowRectEx(&frame, style, FALSE, 0);
  // Created without WS_VISIBLE, so the label is in place before the window first appears.
  HWND window = CreateWindowExW(0, L"MinimalWindow", L"Ventana mínima", style, CW_USEDEFAULT,
                                CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top,
                                nullptr, nullptr, instance, nullptr);
  CreateWindowExW(0, L"STATIC", L"Configuración del QOR", WS_CHILD | WS_VISIBLE, 10, 10, 200, 16,
                  window, nullptr, instance, nullptr);
  ShowWindow(window, SW_SHOW);
  // Paints at once instead of waiting for the queue to run empty.
  UpdateWindow(window);
  MSG message{};
  // Comparing with 0 also ends the loop on -1, GetMessageW's error result.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
