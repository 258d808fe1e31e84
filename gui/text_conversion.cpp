#include "gui/text_conversion.h"

namespace velmora::gui {

QString ToQString(const std::string& utf8) { return QString::fromStdString(utf8); }

std::string ToUtf8(const QString& text) { return text.toStdString(); }

int Utf16Offset(const QString& text, int codePoints) {
  qsizetype offset = 0;
  for (int seen = 0; seen < codePoints && offset < text.size(); ++seen) {
    const bool pair = text.at(offset).isHighSurrogate() && offset + 1 < text.size() &&
                      text.at(offset + 1).isLowSurrogate();
    offset += pair ? 2 : 1;
  }
  return static_cast<int>(offset);
}

}  // namespace velmora::gui
