#include "windows_support_win32.h"

#include <aclapi.h>

namespace qor {

bool WideFromAnsi(const char* ansi, std::wstring& wide) {
  const int length = ::MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, ansi, -1, nullptr, 0);
  if (length <= 1) {
    return false;
  }
  wide.assign(static_cast<std::size_t>(length), L'\0');
  if (::MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, ansi, -1, wide.data(), length) !=
      length) {
    return false;
  }
  wide.pop_back();  // the NUL the call counted
  return true;
}

OwnerOnlySecurity::OwnerOnlySecurity() {
  HANDLE token = nullptr;
  if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) {
    return;
  }
  DWORD size = 0;
  ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  user_.resize(size);
  const bool known =
      size > 0 && ::GetTokenInformation(token, TokenUser, user_.data(), size, &size) != 0;
  ::CloseHandle(token);
  if (!known) {
    return;
  }
  PSID sid = reinterpret_cast<TOKEN_USER*>(user_.data())->User.Sid;
  const DWORD aclSize = sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) + ::GetLengthSid(sid);
  acl_.resize(aclSize);
  auto* acl = reinterpret_cast<PACL>(acl_.data());
  ok_ = ::InitializeAcl(acl, aclSize, ACL_REVISION) &&
        ::AddAccessAllowedAce(acl, ACL_REVISION, FILE_ALL_ACCESS, sid) &&
        ::InitializeSecurityDescriptor(&descriptor_, SECURITY_DESCRIPTOR_REVISION) &&
        ::SetSecurityDescriptorDacl(&descriptor_, TRUE, acl, FALSE) &&
        ::SetSecurityDescriptorControl(&descriptor_, SE_DACL_PROTECTED, SE_DACL_PROTECTED);
  attributes_.nLength = sizeof(attributes_);
  attributes_.lpSecurityDescriptor = &descriptor_;
  attributes_.bInheritHandle = FALSE;
}

bool CopyDacl(const std::wstring& from, const std::wstring& to) {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  PACL dacl = nullptr;
  if (::GetNamedSecurityInfoW(from.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                              nullptr, &dacl, nullptr, &descriptor) != ERROR_SUCCESS) {
    return false;
  }
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  DWORD revision = 0;
  bool copied = ::GetSecurityDescriptorControl(descriptor, &control, &revision) != 0;
  if (copied) {
    const SECURITY_INFORMATION protection = (control & SE_DACL_PROTECTED) != 0
                                                ? PROTECTED_DACL_SECURITY_INFORMATION
                                                : UNPROTECTED_DACL_SECURITY_INFORMATION;
    copied = ::SetNamedSecurityInfoW(const_cast<wchar_t*>(to.c_str()), SE_FILE_OBJECT,
                                     DACL_SECURITY_INFORMATION | protection, nullptr, nullptr, dacl,
                                     nullptr) == ERROR_SUCCESS;
  }
  ::LocalFree(descriptor);
  return copied;
}

namespace {

// One part of the process token (TokenUser, TokenOwner) into `data`.
bool TokenPart(TOKEN_INFORMATION_CLASS part, std::vector<unsigned char>& data) {
  HANDLE token = nullptr;
  if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) {
    return false;
  }
  DWORD size = 0;
  ::GetTokenInformation(token, part, nullptr, 0, &size);
  data.resize(size);
  const bool known = size > 0 && ::GetTokenInformation(token, part, data.data(), size, &size) != 0;
  ::CloseHandle(token);
  return known;
}

}  // namespace

bool OwnedByCurrentUser(HANDLE file) {
  // FAT, exFAT and shares that keep no ACLs have no owners to compare: the
  // caller's other checks decide alone.
  DWORD volumeFlags = 0;
  if (::GetVolumeInformationByHandleW(file, nullptr, 0, nullptr, nullptr, &volumeFlags, nullptr,
                                      0) &&
      (volumeFlags & FILE_PERSISTENT_ACLS) == 0) {
    return true;
  }
  std::vector<unsigned char> user;
  std::vector<unsigned char> defaultOwner;
  if (!TokenPart(TokenUser, user) || !TokenPart(TokenOwner, defaultOwner)) {
    return false;
  }
  PSID owner = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (::GetSecurityInfo(file, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr,
                        nullptr, &descriptor) != ERROR_SUCCESS) {
    return false;
  }
  // The user, or the default owner the system gives the caller's new files
  // (Administrators, for an elevated administrator). A share may keep ACLs
  // and report no owner: the other checks then decide.
  const bool ours = owner == nullptr ||
                    ::EqualSid(owner, reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid) ||
                    ::EqualSid(owner, reinterpret_cast<TOKEN_OWNER*>(defaultOwner.data())->Owner);
  ::LocalFree(descriptor);
  return ours;
}

}  // namespace qor
