#include "platform/windows1252.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora::platform {
namespace {

TEST(Windows1252Test, EveryByteSurvivesTheRoundTrip) {
  std::string all;
  for (int byte = 0; byte < 256; ++byte) all.push_back(static_cast<char>(byte));
  const std::string utf8 = AnsiCodePageToUtf8(all);
  EXPECT_EQ(Utf8ToAnsiCodePage(utf8), all);
}

TEST(Windows1252Test, BytesBecomeTheirCharacters) {
  struct Case {
    std::string bytes;
    std::string utf8;
  };
  const Case cases[] = {
      {"abc", "abc"},
      {std::string("\0", 1), std::string("\0", 1)},
      {"\x80", "€"},
      {"\x8A\x9A", "Šš"},
      {"\x9F", "Ÿ"},
      {"\xA0", "\u00A0"},
      {"\xF1\xD1", "ñÑ"},
      {"\xFF", "ÿ"},
      // The undefined bytes stand for the control characters of the same number.
      {"\x81\x8D\x8F\x90\x9D", "\u0081\u008D\u008F\u0090\u009D"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(AnsiCodePageToUtf8(c.bytes), c.utf8);
    EXPECT_EQ(Utf8ToAnsiCodePage(c.utf8), c.bytes);
  }
}

TEST(Windows1252Test, WhatTheCodePageLacksBecomesAQuestionMark) {
  struct Case {
    const char* name;
    std::string utf8;
    std::string bytes;
  };
  const Case cases[] = {
      {"Greek", "aΩb", "a?b"},
      {"outside the basic plane", "\U0001F600", "?"},
      {"C1 control that has a printable byte", "\u0080", "?"},
      {"lone continuation byte", "a\x80z", "a?z"},
      {"truncated sequence", "a\xC3", "a?"},
      {"overlong form", "\xC0\xAF", "??"},
      {"encoded surrogate", "\xED\xA0\x80", "???"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Utf8ToAnsiCodePage(c.utf8), c.bytes);
  }
}

}  // namespace
}  // namespace velmora::platform
