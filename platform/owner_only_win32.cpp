#include "platform/owner_only_win32.h"

namespace velmora::platform {
namespace {

bool CurrentUser(std::vector<unsigned char>& user) {
  HANDLE token = nullptr;
  if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
  DWORD size = 0;
  ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  bool ok = size > 0;
  if (ok) {
    user.resize(size);
    ok = ::GetTokenInformation(token, TokenUser, user.data(), size, &size) != 0;
  }
  ::CloseHandle(token);
  return ok;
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

}  // namespace velmora::platform
