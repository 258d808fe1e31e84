#include "platform/secret_text.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <new>
#include <utility>

namespace velmora::platform {
namespace {

// Whole pages of their own: locking and unlocking one secret's pages cannot
// unlock another's, and the pages are left out of core dumps.
std::size_t PagesFor(std::size_t size) {
  const long page = ::sysconf(_SC_PAGESIZE);
  const std::size_t pageSize = page > 0 ? static_cast<std::size_t>(page) : 4096;
  return (size + pageSize - 1) / pageSize * pageSize;
}

}  // namespace

void WipeMemory(void* data, std::size_t size) {
  if (data && size > 0) ::explicit_bzero(data, size);
}

SecretText::SecretText(std::string_view text) : size_(text.size()) {
  const std::size_t mapped = PagesFor(size_ + 1);
  void* pages = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (pages == MAP_FAILED) {
    size_ = 0;
    throw std::bad_alloc();
  }
  // Best effort both: without the privilege to lock, the wipe still holds.
  static_cast<void>(::mlock(pages, mapped));
#ifdef MADV_DONTDUMP
  static_cast<void>(::madvise(pages, mapped, MADV_DONTDUMP));
#endif
  data_ = static_cast<char*>(pages);
  std::memcpy(data_, text.data(), text.size());
  data_[size_] = '\0';
}

SecretText::~SecretText() { Release(); }

SecretText::SecretText(SecretText&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

SecretText& SecretText::operator=(SecretText&& other) noexcept {
  if (this != &other) {
    Release();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

void SecretText::Release() {
  if (!data_) return;
  const std::size_t mapped = PagesFor(size_ + 1);
  WipeMemory(data_, size_ + 1);
  static_cast<void>(::munlock(data_, mapped));
  ::munmap(std::exchange(data_, nullptr), mapped);
  size_ = 0;
}

}  // namespace velmora::platform
