#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Windows only, internal to the library: paths as the callers hand them (8-bit,
// ANSI code page) turned into the wide form the file calls take, and the
// owner-only security of every file the library creates.
// The owner-only part is a copy kept on purpose, since the library ships
// alone: it must stay in step with platform/owner_only_win32.cpp.
namespace qor {

// False when the text is not valid in the ANSI code page.
bool WideFromAnsi(const char* ansi, std::wstring& wide);

// A protected DACL that grants the current user alone full access: what
// Linux gets from mode 0600.
class OwnerOnlySecurity {
 public:
  OwnerOnlySecurity();
  OwnerOnlySecurity(const OwnerOnlySecurity&) = delete;
  OwnerOnlySecurity& operator=(const OwnerOnlySecurity&) = delete;

  SECURITY_ATTRIBUTES* attributes() { return ok_ ? &attributes_ : nullptr; }
  PACL acl() { return ok_ ? reinterpret_cast<PACL>(acl_.data()) : nullptr; }
  bool ok() const { return ok_; }

 private:
  std::vector<unsigned char> user_;
  std::vector<unsigned char> acl_;
  SECURITY_DESCRIPTOR descriptor_{};
  SECURITY_ATTRIBUTES attributes_{};
  bool ok_ = false;
};

// Gives `to` the DACL of `from`, its protection included, so that the file
// that replaces `from` keeps who may use it whatever the replacing call keeps.
bool CopyDacl(const std::wstring& from, const std::wstring& to);

// True when the open file (opened with READ_CONTROL) is the caller's as far
// as its volume can tell: owned by the user this process runs as or by the
// token's default owner, or on a volume that keeps no owners.
bool OwnedByCurrentUser(HANDLE file);

}  // namespace qor
