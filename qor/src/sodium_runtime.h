#pragma once

namespace qor {

// Initialises libsodium once per process (thread-safe); false when it cannot
// be initialised, in which case no cipher call may proceed.
bool EnsureSodium();

}  // namespace qor
