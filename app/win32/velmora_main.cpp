#include <windows.h>

#include "app/win32/windows_application.h"

// A GUI-subsystem program: no console, and no command line is read.
int WINAPI WinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, LPSTR /*commandLine*/,
                   int /*show*/) {
  return velmora::app::RunWindows();
}
