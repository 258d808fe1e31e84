// SecretText's pages on Windows: pages of its own from VirtualAlloc, locked
// out of the page file where the working set allows it.
#include <windows.h>

#include "platform/secret_memory.h"

namespace velmora::platform {
namespace {

std::size_t PagesFor(std::size_t size) {
  SYSTEM_INFO info{};
  ::GetSystemInfo(&info);
  const std::size_t page = info.dwPageSize > 0 ? info.dwPageSize : 4096;
  return (size + page - 1) / page * page;
}

}  // namespace

void WipeMemory(void* data, std::size_t size) {
  if (data && size > 0) ::SecureZeroMemory(data, size);
}

void* AllocateSecretPages(std::size_t size) {
  const std::size_t mapped = PagesFor(size);
  void* pages = ::VirtualAlloc(nullptr, mapped, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  if (pages == nullptr) return nullptr;
  // Best effort: without room in the working set, the wipe still holds.
  static_cast<void>(::VirtualLock(pages, mapped));
  return pages;
}

void FreeSecretPages(void* pages, std::size_t size) {
  static_cast<void>(::VirtualUnlock(pages, PagesFor(size)));
  ::VirtualFree(pages, 0, MEM_RELEASE);
}

}  // namespace velmora::platform
