#pragma once

namespace velmora::testing {

// Whether this process may be dumped (a core file, a debugger of the same
// user): the "Dumpable:" line of /proc/self/status where the kernel shows
// one, else what prctl(PR_GET_DUMPABLE) says. -1 when neither tells.
int DumpableState();

// Makes this process dumpable again, so that a test starts from a known state
// whatever ran in the process before it. False when that was refused.
bool MakeDumpableAgain();

// For its scope, the calling thread obeys permission bits as any other user
// does: the capabilities that let root write into a read-only folder or read
// past a file's mode leave its effective set, and come back at the end. So a
// test of a read-only folder runs as root too. Without those capabilities
// (any other user) there is nothing to drop and it is active all the same.
class PermissionBitsObeyed {
 public:
  PermissionBitsObeyed();
  ~PermissionBitsObeyed();
  PermissionBitsObeyed(const PermissionBitsObeyed&) = delete;
  PermissionBitsObeyed& operator=(const PermissionBitsObeyed&) = delete;

  // False when the kernel refused to drop them.
  bool active() const { return active_; }

 private:
  bool active_ = false;
  bool restore_ = false;
  unsigned int savedEffective_[2] = {0, 0};
};

}  // namespace velmora::testing
