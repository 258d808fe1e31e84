#include "platform/process_hardening.h"

#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace velmora::platform {

bool MakeProcessUndumpable() {
#ifdef __linux__
  // A core file would hold the key and, in a save, both passwords in plain.
  return ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) == 0;
#else
  return true;
#endif
}

}  // namespace velmora::platform
