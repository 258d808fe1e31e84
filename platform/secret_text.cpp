#include "platform/secret_text.h"

#include <cstring>
#include <new>
#include <utility>

#include "platform/secret_memory.h"

namespace velmora::platform {

SecretText::SecretText(std::string_view text) : size_(text.size()) {
  void* pages = AllocateSecretPages(size_ + 1);
  if (pages == nullptr) {
    size_ = 0;
    throw std::bad_alloc();
  }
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
  WipeMemory(data_, size_ + 1);
  FreeSecretPages(std::exchange(data_, nullptr), size_ + 1);
  size_ = 0;
}

}  // namespace velmora::platform
