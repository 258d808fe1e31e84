// SecretText's pages on POSIX systems: anonymous mappings, locked where the
// privilege allows it and left out of core dumps.
#include "platform/secret_memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>

namespace velmora::platform {
namespace {

std::size_t PagesFor(std::size_t size) {
  const long page = ::sysconf(_SC_PAGESIZE);
  const std::size_t pageSize = page > 0 ? static_cast<std::size_t>(page) : 4096;
  return (size + pageSize - 1) / pageSize * pageSize;
}

}  // namespace

void WipeMemory(void* data, std::size_t size) {
  if (data && size > 0) ::explicit_bzero(data, size);
}

void* AllocateSecretPages(std::size_t size) {
  const std::size_t mapped = PagesFor(size);
  void* pages = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (pages == MAP_FAILED) return nullptr;
  // Best effort both: without the privilege to lock, the wipe still holds.
  static_cast<void>(::mlock(pages, mapped));
#ifdef MADV_DONTDUMP
  static_cast<void>(::madvise(pages, mapped, MADV_DONTDUMP));
#endif
  return pages;
}

void FreeSecretPages(void* pages, std::size_t size) {
  const std::size_t mapped = PagesFor(size);
  static_cast<void>(::munlock(pages, mapped));
  ::munmap(pages, mapped);
}

}  // namespace velmora::platform
