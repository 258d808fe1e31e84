#pragma once

#include <cstddef>

// The system's side of SecretText: pages of its own, locked out of swap
// where the system allows it, and the wipe. The page calls are internal to
// the platform layer; WipeMemory is for every layer (secret_text.h brings it).
namespace velmora::platform {

// Overwrites `size` bytes at `data` in a way the compiler cannot drop.
void WipeMemory(void* data, std::size_t size);

// At least `size` bytes on whole pages of their own, so locking and unlocking
// one secret's pages cannot unlock another's; nullptr when none could be had.
void* AllocateSecretPages(std::size_t size);

// Unlocks and frees what AllocateSecretPages(size) returned; the caller
// wipes it first.
void FreeSecretPages(void* pages, std::size_t size);

}  // namespace velmora::platform
