#include "gui/qt_label.h"

#include "gui/text_conversion.h"

namespace velmora::gui {

std::string QtLabel::Text() const { return ToUtf8(label_.text()); }

void QtLabel::SetText(const std::string& text) { label_.setText(ToQString(text)); }

}  // namespace velmora::gui
