#include "sodium_runtime.h"

#include <sodium.h>

namespace qor {

bool EnsureSodium() {
  // A function-local static is initialised exactly once, even under races.
  static const bool ready = sodium_init() >= 0;
  return ready;
}

}  // namespace qor
