#include "secure_buffer.h"

#include <sodium.h>

#include <algorithm>
#include <utility>

#include "sodium_runtime.h"

namespace qor {

namespace {

// sodium_malloc needs an initialised library. It accepts 0, but a real byte
// keeps allocated() meaning "the allocation worked" for empty files too.
unsigned char* Allocate(std::size_t size) {
  return EnsureSodium() ? static_cast<unsigned char*>(sodium_malloc(std::max<std::size_t>(size, 1)))
                        : nullptr;
}

}  // namespace

SecureBuffer::SecureBuffer(std::size_t size)
    : data_(Allocate(size)), size_(data_ != nullptr ? size : 0) {}

SecureBuffer::~SecureBuffer() { Release(); }

SecureBuffer::SecureBuffer(SecureBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

SecureBuffer& SecureBuffer::operator=(SecureBuffer&& other) noexcept {
  if (this != &other) {
    Release();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

void SecureBuffer::Release() {
  // sodium_free wipes the whole allocation before unlocking and freeing it.
  sodium_free(data_);
  data_ = nullptr;
  size_ = 0;
}

}  // namespace qor
