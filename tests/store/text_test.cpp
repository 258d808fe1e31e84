#include "store/text.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora::store {
namespace {

TEST(TrimSpacesTest, StripsSpacesOnly) {
  struct Case {
    std::string in;
    std::string out;
  };
  const Case cases[] = {
      {"  abc  ", "abc"},
      {"a b", "a b"},
      {"     ", ""},
      {"", ""},
      {"\tabc\t", "\tabc\t"},
      {std::string(" a\0 ", 4), std::string("a\0", 2)},
      {" \u00A0x\u00A0 ", "\u00A0x\u00A0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(TrimSpaces(c.in), c.out);
  }
}

TEST(UpperCaseAnsiTest, CapitalisesTheLettersOfTheCodePage) {
  struct Case {
    std::string in;
    std::string out;
  };
  const Case cases[] = {
      {"jperez", "JPEREZ"},
      {"Peña Núñez", "PEÑA NÚÑEZ"},
      {"àáâãäåæçèéêëìíîïðñòóôõöøùúûüýþ", "ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞ"},
      {"šœžÿ", "ŠŒŽŸ"},
      // No capital in the code page, or not a letter: unchanged.
      {"ß÷µ", "ß÷µ"},
      {"ω", "ω"},
      {"a1-_.@", "A1-_.@"},
      {"x\xFFy", "X\xFFY"},  // malformed bytes pass through
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(UpperCaseAnsi(c.in), c.out);
  }
}

TEST(CodePointsTest, CountAndRoundTripCharactersNotBytes) {
  struct Case {
    std::string utf8;
    int count;
    std::u32string codePoints;
  };
  const Case cases[] = {
      {"", 0, U""},
      {"abc", 3, U"abc"},
      {"Peña", 4, U"Peña"},
      {"€1", 2, U"€1"},
      {"\xF0\x9F\x98\x80", 1, U"\U0001F600"},
      // Each malformed byte is one replacement character.
      {"a\xFF\xC3", 3, U"a\uFFFD\uFFFD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(CodePointCount(c.utf8), c.count);
    EXPECT_EQ(DecodeCodePoints(c.utf8), c.codePoints);
  }
  EXPECT_EQ(EncodeCodePoints(U"Peña €"), "Peña €");
  EXPECT_EQ(EncodeCodePoints(std::u32string{U'a', char32_t{0xD800}, char32_t{0x110000}}),
            "a\uFFFD\uFFFD");
}

}  // namespace
}  // namespace velmora::store
