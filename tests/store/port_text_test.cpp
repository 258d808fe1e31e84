#include "store/port_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace velmora::store {
namespace {

TEST(PortFromTextTest, AcceptsSixteenBitDecimalNumbers) {
  struct Case {
    std::string text;
    std::optional<std::int16_t> port;
  };
  const Case cases[] = {
      {"80", 80},
      {"0080", 80},
      {"0", 0},
      {"-1", -1},
      {"32767", 32767},
      {"-32768", -32768},
      {"000000000000000000000000000021", 21},
      {"32768", std::nullopt},
      {"-32769", std::nullopt},
      {"99999999999999999999999", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"+5", std::nullopt},
      {"abc", std::nullopt},
      {"8o", std::nullopt},
      {"1.5", std::nullopt},
      {"1e3", std::nullopt},
      {"1 000", std::nullopt},
      {"--1", std::nullopt},
      {" 80", std::nullopt},  // the caller trims first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(PortFromText(c.text), c.port);
  }
}

}  // namespace
}  // namespace velmora::store
