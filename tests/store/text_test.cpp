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

}  // namespace
}  // namespace velmora::store
