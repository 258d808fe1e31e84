#pragma once

#include <windows.h>

#include <functional>

namespace velmora::app {

// The whole Windows program: reads the cipher key from the settings, opens
// frmMain on the common controls and runs until the operator ends it.
// `afterShow`, when given, runs once the main window is on the screen (the
// start-up benchmark measures with it). Returns the exit code.
int RunWindows(const std::function<void(HWND mainWindow)>& afterShow = {});

}  // namespace velmora::app
