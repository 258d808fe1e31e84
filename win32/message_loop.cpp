#include "win32/message_loop.h"

#include <windows.h>

#include "win32/form.h"

namespace velmora::win32 {

int RunMessageLoop() {
  MSG message{};
  while (GetMessageW(&message, nullptr, 0, 0) > 0) Form::Deliver(message);
  return static_cast<int>(message.wParam);
}

void RunModalLoop(const bool& done) {
  MSG message{};
  while (!done) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == 0) {
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    if (got < 0) return;
    Form::Deliver(message);
  }
}

void PumpPendingMessages() {
  MSG message{};
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    Form::Deliver(message);
  }
}

}  // namespace velmora::win32
