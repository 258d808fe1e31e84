#pragma once

#include <cstddef>

namespace qor {

// A fixed-size byte buffer in guarded, locked memory (sodium_malloc), wiped
// when freed. Holds plaintext and key material.
// Kept beside the program's SecretText (platform/secret_text.h) on purpose,
// since the library ships alone: the two must stay in step.
class SecureBuffer {
 public:
  SecureBuffer() = default;
  // Allocates `size` bytes; allocated() tells whether that worked.
  explicit SecureBuffer(std::size_t size);
  ~SecureBuffer();

  SecureBuffer(SecureBuffer&& other) noexcept;
  SecureBuffer& operator=(SecureBuffer&& other) noexcept;
  SecureBuffer(const SecureBuffer&) = delete;
  SecureBuffer& operator=(const SecureBuffer&) = delete;

  bool allocated() const { return data_ != nullptr; }
  unsigned char* data() { return data_; }
  const unsigned char* data() const { return data_; }
  std::size_t size() const { return size_; }

 private:
  void Release();

  unsigned char* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace qor
