/*
 * Parses a decimal port digit by digit, with a range check at each step.
 */
#include "store/port_text.h"

#include <limits>

namespace velmora::store {

std::optional<std::int16_t> PortFromText(std::string_view text) {
  const bool negative = text.starts_with('-');
  if (negative) text.remove_prefix(1);
  // Also turns away a lone "-", whose sign is already removed.
  if (text.empty()) return std::nullopt;
  // The negative side reaches one further: "-32768" passes, "32768" does not.
  const long limit = negative ? -static_cast<long>(std::numeric_limits<std::int16_t>::min())
                              : std::numeric_limits<std::int16_t>::max();
  long magnitude = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > limit) return std::nullopt;  // also keeps long runs of digits from overflowing
  }
  return static_cast<std::int16_t>(negative ? -magnitude : magnitude);
}

}  // namespace velmora::store
