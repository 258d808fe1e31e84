#include "platform/sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora::platform {
namespace {

TEST(Sha256Test, MatchesThePublishedTestVectors) {
  struct Case {
    std::string message;
    const char* digest;
  };
  const Case cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlm"
       "nopqrsmnopqrstnopqrstu",
       "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
      {std::string(1'000'000, 'a'),
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message.substr(0, 20));
    EXPECT_EQ(HexOf(Sha256Of(c.message)), c.digest);
  }
}

TEST(Sha256Test, PiecesGiveTheDigestOfTheWhole) {
  // Lengths around the 64-byte block and the 56-byte padding edge.
  for (std::size_t length : {55U, 56U, 63U, 64U, 65U, 119U, 120U, 200U}) {
    std::string message;
    for (std::size_t i = 0; i < length; ++i) message.push_back(static_cast<char>(i * 31 + 7));
    const Sha256Digest whole = Sha256Of(message);
    for (std::size_t cut = 0; cut <= length; cut += 13) {
      SCOPED_TRACE(std::to_string(length) + " cut at " + std::to_string(cut));
      Sha256 pieces;
      pieces.Update(std::string_view(message).substr(0, cut));
      pieces.Update(std::string_view(message).substr(cut));
      EXPECT_EQ(pieces.Finish(), whole);
    }
  }
}

}  // namespace
}  // namespace velmora::platform
