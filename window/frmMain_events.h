#pragma once

#include "window/controls.h"
#include "window/frmMain.h"

namespace velmora::window {

// Routes the events of the main window's controls to `form`: the GotFocus of
// the five boxes, cmdExaminar's Click, the ButtonClick of both toolbars and
// the list's ItemClick and DblClick. Every front end calls this once, before
// the form's Load; `form` must outlive the events of `view`.
void AttachEvents(MainView& view, frmMain& form);

}  // namespace velmora::window
