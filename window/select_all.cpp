#include "window/select_all.h"

#include "window/utf8.h"

namespace velmora::window {

void SelectWholeText(TextBox& box) { box.SetSelection(0, CodePointCount(box.Text())); }

}  // namespace velmora::window
