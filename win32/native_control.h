#pragma once

#include <windows.h>

namespace velmora::win32 {

// A control of a form that reacts to the notifications its window sends to
// its parent. The form routes WM_COMMAND and WM_NOTIFY to the control whose
// window sent them, from the frames too.
class NativeControl {
 public:
  virtual ~NativeControl() = default;
  virtual void OnCommand(int /*code*/, int /*id*/) {}
  // True when handled; `result` is then the message's result.
  virtual bool OnNotify(const NMHDR& /*header*/, LRESULT& /*result*/) { return false; }
};

}  // namespace velmora::win32
