/*
 * Builds the text of a new settings file in a fixed buffer, around a random key that is redrawn
 * until it mixes upper and lower case.
 */
#include "settings_text.h"

#include <sodium.h>

#include <cstdint>
#include <cstring>
#include <string_view>

namespace velmora::qor_tool {
namespace {

constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr std::size_t kKeyLength = 8;

bool HasUpperAndLower(const char* key) {
  bool upper = false;
  bool lower = false;
  for (std::size_t i = 0; i < kKeyLength; ++i) {
    upper = upper || (key[i] >= 'A' && key[i] <= 'Z');
    lower = lower || (key[i] >= 'a' && key[i] <= 'z');
  }
  return upper && lower;
}

// Draws keys until one mixes cases, which keeps every such key equally likely.
void NewKey(char* key) {
  // A draw of one case only, such as "abcdefgh", is thrown away whole; that happens about once in
  // 128 draws (2 × 1/2^8).
  do {
    for (std::size_t i = 0; i < kKeyLength; ++i) {
      key[i] = kLetters[randombytes_uniform(static_cast<std::uint32_t>(kLetters.size()))];
    }
  } while (!HasUpperAndLower(key));
}

}  // namespace

std::size_t NewSettingsText(SettingsText& content) {
  constexpr std::string_view kHead = "[Cipher]\r\nFileKey=";
  std::memcpy(content.data(), kHead.data(), kHead.size());
  NewKey(content.data() + kHead.size());
  std::memcpy(content.data() + kHead.size() + kKeyLength, "\r\n", 2);
  // 18 + 8 + 2 = 28 bytes, which fits the 32 of SettingsText; a longer head or key must stay
  // within that.
  return kHead.size() + kKeyLength + 2;
}

}  // namespace velmora::qor_tool
