#pragma once

#include "window/controls.h"

namespace velmora::window {

// Selects the box's whole text, so that typing replaces it; an empty box
// gets an empty selection at 0.
void SelectWholeText(TextBox& box);

}  // namespace velmora::window
