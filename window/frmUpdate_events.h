#pragma once

#include "window/controls.h"
#include "window/frmUpdate.h"

namespace velmora::window {

// Routes the events of the edit dialog to `form`: its Load and its Close
// through the frame, the GotFocus of the three boxes, txtPort's KeyPress and
// the toolbar's ButtonClick. Called once per showing, before ShowModal;
// `form` must outlive the events of `view`.
void AttachEvents(UpdateView& view, frmUpdate& form);

}  // namespace velmora::window
