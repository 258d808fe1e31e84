/*
 * Reads and sets the dumpable flag, and lowers the calling thread's effective capabilities for a
 * scope. The constructor saves the effective set before changing it, and the destructor writes it
 * back only if the change succeeded, so both must run on the same thread.
 */
#include "tests/support/process_state.h"

#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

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

namespace {

// The kernel's own calls: the capability sets of the calling thread.
bool GetCapabilities(__user_cap_data_struct (&data)[2]) {
  // Pid 0 means the calling thread; version 3 splits each set over two 32-bit words, hence the
  // array of two.
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  return ::syscall(SYS_capget, &header, data) == 0;
}

bool SetCapabilities(__user_cap_data_struct (&data)[2]) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  return ::syscall(SYS_capset, &header, data) == 0;
}

// All three numbers are below 32, so the mask applies to data[0] alone.
constexpr unsigned int kOverridingPermissionBits =
    (1U << CAP_DAC_OVERRIDE) | (1U << CAP_DAC_READ_SEARCH) | (1U << CAP_FOWNER);

}  // namespace

PermissionBitsObeyed::PermissionBitsObeyed() {
  __user_cap_data_struct data[2]{};
  if (!GetCapabilities(data)) return;
  savedEffective_[0] = data[0].effective;
  savedEffective_[1] = data[1].effective;
  if ((data[0].effective & kOverridingPermissionBits) == 0) {
    active_ = true;
    return;
  }
  // The permitted set keeps these bits, which is what lets the destructor raise them again.
  data[0].effective &= ~kOverridingPermissionBits;
  active_ = SetCapabilities(data);
  restore_ = active_;
}

PermissionBitsObeyed::~PermissionBitsObeyed() {
  if (!restore_) return;
  __user_cap_data_struct data[2]{};
  if (!GetCapabilities(data)) return;
  data[0].effective = savedEffective_[0];
  data[1].effective = savedEffective_[1];
  static_cast<void>(SetCapabilities(data));
}

}  // namespace velmora::testing
