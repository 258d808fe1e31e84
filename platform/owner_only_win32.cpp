#include "platform/owner_only_win32.h"

// After <windows.h>, which the header brings.
#include <aclapi.h>

#include "platform/internal_win32.h"

namespace velmora::platform {
namespace {

// One part of the process token (TokenUser, TokenOwner...) into `data`.
bool TokenPart(TOKEN_INFORMATION_CLASS part, std::vector<unsigned char>& data) {
  HANDLE opened = nullptr;
  if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &opened)) return false;
  // Closed however this ends, the resize's want of memory included.
  const UniqueHandle token(opened);
  DWORD size = 0;
  ::GetTokenInformation(token.get(), part, nullptr, 0, &size);
  if (size == 0) return false;
  data.resize(size);
  return ::GetTokenInformation(token.get(), part, data.data(), size, &size) != 0;
}

bool CurrentUser(std::vector<unsigned char>& user) { return TokenPart(TokenUser, user); }

// Whether the volume of the open file keeps persistent ACLs; when it cannot
// be asked, it is taken to keep them, so that the owner is still looked at.
bool KeepsAcls(HANDLE handle) {
  DWORD flags = 0;
  if (!::GetVolumeInformationByHandleW(handle, nullptr, 0, nullptr, nullptr, &flags, nullptr, 0)) {
    return true;
  }
  return (flags & FILE_PERSISTENT_ACLS) != 0;
}

}  // namespace

OwnerOnlySecurity::OwnerOnlySecurity(bool folder) {
  if (!CurrentUser(user_)) return;
  PSID sid = reinterpret_cast<TOKEN_USER*>(user_.data())->User.Sid;
  const DWORD aclSize = sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) + ::GetLengthSid(sid);
  acl_.resize(aclSize);
  auto* acl = reinterpret_cast<PACL>(acl_.data());
  const DWORD inherit = folder ? (OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE) : 0;
  ok_ = ::InitializeAcl(acl, aclSize, ACL_REVISION) &&
        ::AddAccessAllowedAceEx(acl, ACL_REVISION, inherit, FILE_ALL_ACCESS, sid) &&
        ::InitializeSecurityDescriptor(&descriptor_, SECURITY_DESCRIPTOR_REVISION) &&
        ::SetSecurityDescriptorDacl(&descriptor_, TRUE, acl, FALSE) &&
        ::SetSecurityDescriptorControl(&descriptor_, SE_DACL_PROTECTED, SE_DACL_PROTECTED);
  attributes_.nLength = sizeof(attributes_);
  attributes_.lpSecurityDescriptor = &descriptor_;
  attributes_.bInheritHandle = FALSE;
}

bool IsCurrentUser(PSID sid) {
  std::vector<unsigned char> user;
  return sid != nullptr && CurrentUser(user) &&
         ::EqualSid(sid, reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid);
}

OwnerVerdict JudgeOwner(bool keepsAcls, bool lookedUp, PSID owner, PSID user, PSID defaultOwner) {
  if (!keepsAcls) return OwnerVerdict::kNotKept;
  if (!lookedUp) return OwnerVerdict::kUnknown;
  // A share may keep ACLs and still report no owner; a local volume that
  // keeps them gives every file one.
  if (owner == nullptr) return OwnerVerdict::kNotKept;
  const auto is = [owner](PSID sid) { return sid != nullptr && ::EqualSid(owner, sid); };
  return is(user) || is(defaultOwner) ? OwnerVerdict::kOurs : OwnerVerdict::kOthers;
}

OwnerVerdict OwnerOf(HANDLE handle, bool canReadControl) {
  const bool keepsAcls = KeepsAcls(handle);
  if (!keepsAcls) return OwnerVerdict::kNotKept;
  std::vector<unsigned char> user;
  std::vector<unsigned char> defaultOwner;
  // Without the token nothing can be ours.
  if (!CurrentUser(user) || !TokenPart(TokenOwner, defaultOwner)) return OwnerVerdict::kUnknown;
  PSID owner = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  const bool lookedUp =
      canReadControl &&
      ::GetSecurityInfo(handle, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr,
                        nullptr, nullptr, &descriptor) == ERROR_SUCCESS;
  const OwnerVerdict verdict =
      JudgeOwner(keepsAcls, lookedUp, owner, reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid,
                 reinterpret_cast<TOKEN_OWNER*>(defaultOwner.data())->Owner);
  ::LocalFree(descriptor);
  return verdict;
}

const char* OwnerRefusal(OwnerVerdict verdict) {
  switch (verdict) {
    case OwnerVerdict::kOurs:
    case OwnerVerdict::kNotKept:
      return nullptr;
    case OwnerVerdict::kOthers:
      return "pertenece a otro usuario";
    case OwnerVerdict::kUnknown:
      return "no se pudo saber a quién pertenece: el volumen no deja leer su propietario";
  }
  return "pertenece a otro usuario";
}

}  // namespace velmora::platform
