#pragma once

// Makes one allocation of the calling thread fail, for the tests that show
// what a procedure does when memory runs out. A program that links this
// library has its global operator new replaced, so the allocations of the
// libraries it loads fail too.

namespace velmora::testing {

// Lets `count` more allocations of this thread succeed, then fails the next
// one with std::bad_alloc, once.
void FailAllocationAfter(long count);

// Stops failing allocations; true when one failed since FailAllocationAfter.
bool StopFailingAllocations();

}  // namespace velmora::testing
