#include "tests/support/failing_allocation.h"

#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

// Allocations still to succeed before one fails; negative: none fails.
thread_local long allocationsBeforeFailure = -1;
thread_local bool failureInjected = false;

void* Allocate(std::size_t size) {
  if (allocationsBeforeFailure >= 0 && allocationsBeforeFailure-- == 0) {
    failureInjected = true;
    throw std::bad_alloc();
  }
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }

namespace velmora::testing {

void FailAllocationAfter(long count) {
  failureInjected = false;
  allocationsBeforeFailure = count;
}

bool StopFailingAllocations() {
  allocationsBeforeFailure = -1;
  return failureInjected;
}

}  // namespace velmora::testing
