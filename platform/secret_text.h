#pragma once

#include <cstddef>
#include <string_view>

#include "platform/secret_memory.h"

// Text that must not outlive its use in readable memory: a cipher key.
namespace velmora::platform {

// A text kept in memory that is locked out of swap where the system allows
// it and wiped when it is freed. Moves, never copies implicitly: each copy
// is one more place a secret lives, so copies are made by Copy() alone.
class SecretText {
 public:
  SecretText() = default;
  explicit SecretText(std::string_view text);
  ~SecretText();
  SecretText(SecretText&& other) noexcept;
  SecretText& operator=(SecretText&& other) noexcept;
  SecretText(const SecretText&) = delete;
  SecretText& operator=(const SecretText&) = delete;

  SecretText Copy() const { return SecretText(view()); }

  // NUL-terminated; "" when empty.
  const char* c_str() const { return data_ ? data_ : ""; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::string_view view() const { return {c_str(), size_}; }

 private:
  void Release();

  char* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace velmora::platform
