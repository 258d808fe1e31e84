#include "gui/qlabel_adapter.h"

#include "gui/text_conversion.h"

namespace velmora::gui {

std::string QLabelAdapter::Text() const { return ToUtf8(label_.text()); }

void QLabelAdapter::SetText(const std::string& text) { label_.setText(ToQString(text)); }

}  // namespace velmora::gui
