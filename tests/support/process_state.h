#pragma once

namespace velmora::testing {

// Whether this process may be dumped (a core file, a debugger of the same
// user): the "Dumpable:" line of /proc/self/status where the kernel shows
// one, else what prctl(PR_GET_DUMPABLE) says. -1 when neither tells.
int DumpableState();

// Makes this process dumpable again, so that a test starts from a known state
// whatever ran in the process before it. False when that was refused.
bool MakeDumpableAgain();

}  // namespace velmora::testing
