/*
 * Reads and sets the process's dumpable flag; reading prefers the status line in /proc and asks
 * prctl() only when no such line is found.
 */
#include "tests/support/process_state.h"

#include <sys/prctl.h>

#include <fstream>
#include <string>

namespace velmora::testing {

int DumpableState() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with("Dumpable:")) return std::stoi(line.substr(9));
  }
  return ::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0);
}

bool MakeDumpableAgain() { return ::prctl(PR_SET_DUMPABLE, 1, 0, 0, 0) == 0; }

}  // namespace velmora::testing
