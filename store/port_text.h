#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace velmora::store {

// A port as the list shows it: decimal digits, leading zeros allowed, an
// optional leading "-". Nothing when the text is empty, not such a number,
// or outside -32768 to 32767.
std::optional<std::int16_t> PortFromText(std::string_view text);

}  // namespace velmora::store
