#pragma once

#include <windows.h>

#include <vector>

// Windows only, internal to the platform layer: the security of files and
// folders that Linux creates 0600 and 0700, a protected DACL (nothing
// inherited from the folder) that grants the current user alone full access.
namespace velmora::platform {

class OwnerOnlySecurity {
 public:
  // `folder`: the entry grants the same to what is later created inside it.
  explicit OwnerOnlySecurity(bool folder = false);
  OwnerOnlySecurity(const OwnerOnlySecurity&) = delete;
  OwnerOnlySecurity& operator=(const OwnerOnlySecurity&) = delete;

  // False when the descriptor could not be built; nothing may then be
  // created in its place with the folder's inherited access.
  bool ok() const { return ok_; }
  SECURITY_ATTRIBUTES* attributes() { return ok_ ? &attributes_ : nullptr; }
  PACL acl() { return ok_ ? reinterpret_cast<PACL>(acl_.data()) : nullptr; }

 private:
  std::vector<unsigned char> user_;  // TOKEN_USER of the process
  std::vector<unsigned char> acl_;
  SECURITY_DESCRIPTOR descriptor_{};
  SECURITY_ATTRIBUTES attributes_{};
  bool ok_ = false;
};

// True when `sid` is the user this process runs as.
bool IsCurrentUser(PSID sid);

}  // namespace velmora::platform
