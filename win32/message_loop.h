#pragma once

namespace velmora::win32 {

// Runs the thread's messages until WM_QUIT; returns its exit code.
int RunMessageLoop();
// Runs the thread's messages until `done` turns true (a modal window has
// closed) or WM_QUIT arrives, which is then posted again for the outer loop.
void RunModalLoop(const bool& done);
// Handles the messages already waiting, then returns.
void PumpPendingMessages();

}  // namespace velmora::win32
