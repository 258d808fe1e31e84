#pragma once

namespace velmora::testing {

// The cipher key of every fixture: eight letters, as a real FileKey is.
inline constexpr const char* kTestKey = "AbCdEfGh";

}  // namespace velmora::testing
