#pragma once

#include <windows.h>

// Subclassing with the chain kept in this thread's memory.
//
// The common controls' SetWindowSubclass keeps a window's chain in a window
// property and reads it back on every message the window gets; where
// properties live in the window server (as under Wine) each of those reads is
// a round trip to it, some 500 while the main window is built, shown and
// first painted. These calls do the same job from a table of the thread that
// owns the windows, with the same contract: the procedure last added sees a
// message first and passes it on with CallNextSubclass; a chain ends at the
// window's own procedure; WM_NCDESTROY reaches every procedure, after which
// the window's chain is gone whether or not each removed itself.
namespace velmora::win32 {

using SubclassProcedure = LRESULT(CALLBACK*)(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam, UINT_PTR id, DWORD_PTR data);

// Adds `procedure` (or, when the pair is there already, gives it `data`);
// false when the window is not this thread's or its procedure cannot be
// replaced.
bool Subclass(HWND window, SubclassProcedure procedure, UINT_PTR id, DWORD_PTR data);

// Takes the pair out of the window's chain; safe from inside the procedure.
void RemoveSubclass(HWND window, SubclassProcedure procedure, UINT_PTR id);

// From inside a procedure of the chain: what the rest of the chain, and at
// its end the window's own procedure, makes of the message.
LRESULT CallNextSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace velmora::win32
