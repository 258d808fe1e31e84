#pragma once

#include <functional>

class QWidget;

namespace velmora::app {

// The whole program: reads the cipher key from the settings, prepares Qt
// (style, font, Spanish), opens frmMain and runs until the operator ends it.
// `afterShow`, when given, runs once the main window has been shown (the
// start-up benchmark measures with it). Returns the exit code.
int Run(int& argc, char** argv, const std::function<void(QWidget& mainWindow)>& afterShow = {});

// False on a desktop system with nowhere to show a window: neither an X nor a
// Wayland display, and no Qt platform chosen explicitly.
bool DisplayAvailable();

}  // namespace velmora::app
