/*
 * Counts code points, not bytes, so "ñ" selects as one character.
 */
#include "window/select_all.h"

#include "store/text.h"

namespace velmora::window {

void SelectWholeText(TextBox& box) { box.SetSelection(0, store::CodePointCount(box.Text())); }

}  // namespace velmora::window
