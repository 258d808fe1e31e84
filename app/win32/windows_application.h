#pragma once

namespace velmora::app {

// The whole Windows program: reads the cipher key from the settings, opens
// frmMain on the common controls and runs until the operator ends it.
// Returns the exit code.
int RunWindows();

}  // namespace velmora::app
