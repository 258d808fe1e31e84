// SecretText on Windows: pages of its own from VirtualAlloc, locked out of
// the page file where the working set allows it, wiped before they are freed.
#include <windows.h>

#include <cstring>
#include <new>
#include <utility>

#include "platform/secret_text.h"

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

SecretText::SecretText(std::string_view text) : size_(text.size()) {
  const std::size_t mapped = PagesFor(size_ + 1);
  void* pages = ::VirtualAlloc(nullptr, mapped, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  if (pages == nullptr) {
    size_ = 0;
    throw std::bad_alloc();
  }
  // Best effort: without room in the working set, the wipe still holds.
  static_cast<void>(::VirtualLock(pages, mapped));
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
  static_cast<void>(::VirtualUnlock(data_, mapped));
  ::VirtualFree(std::exchange(data_, nullptr), 0, MEM_RELEASE);
  size_ = 0;
}

}  // namespace velmora::platform
