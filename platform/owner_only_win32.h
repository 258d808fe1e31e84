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

// What the owner of a file says about whether it is ours.
enum class OwnerVerdict {
  kOurs,     // this process's user, or the token's default owner: the owner
             // Windows gives the files the process creates (Administrators,
             // for an elevated administrator)
  kNotKept,  // the volume keeps no owners (FAT, exFAT, shares that report
             // none): the file is judged by its other checks alone
  kOthers,   // someone else's
  kUnknown,  // the volume keeps owners, but this one could not be read
};

// The rule, apart from the system: `keepsAcls` tells whether the volume
// keeps persistent ACLs, `lookedUp` whether the owner lookup succeeded, and
// `owner` what it found (null: the volume reported none). A refused lookup
// where owners are kept is never taken as ours: whoever made the file can
// deny us the right to read its owner and still let us write it.
OwnerVerdict JudgeOwner(bool keepsAcls, bool lookedUp, PSID owner, PSID user, PSID defaultOwner);

// The verdict on the file open as `handle`. `canReadControl`: the handle
// has READ_CONTROL (false when the system refused it at the open).
OwnerVerdict OwnerOf(HANDLE handle, bool canReadControl);

// Why a file with this verdict is not ours, or nullptr when it may be.
const char* OwnerRefusal(OwnerVerdict verdict);

}  // namespace velmora::platform
