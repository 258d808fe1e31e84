#pragma once

#include <string>

#include <QString>

// The window logic speaks UTF-8 and counts characters as code points; Qt
// speaks UTF-16. These are the only places where the two meet.
namespace velmora::gui {

QString ToQString(const std::string& utf8);
std::string ToUtf8(const QString& text);

// The UTF-16 offset in `text` of the code point at `codePoints`, clamped to
// the text.
int Utf16Offset(const QString& text, int codePoints);

}  // namespace velmora::gui
