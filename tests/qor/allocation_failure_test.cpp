// Both entry points with one allocation made to fail, each in turn: the call
// returns 0 instead of letting std::bad_alloc through the C interface, writes
// no destination, and leaves nothing of its own behind. This program replaces
// the global operator new (tests/support), which the library's allocations
// reach as well.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "qor/qor.h"
#include "tests/support/failing_allocation.h"
#include "tests/support/file_contents.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/test_key.h"

namespace qor_test {
namespace {

using velmora::testing::ScratchDirectory;
using velmora::testing::TryReadText;
using velmora::testing::WriteText;

using velmora::testing::kTestKey;

using EntryPoint = int(QOR_CALL*)(const char*, const char*, const char*);

struct Call {
  const char* name;
  EntryPoint entry;
  bool sourceEnciphered;
};

void PrintTo(const Call& call, std::ostream* out) { *out << call.name; }

const Call kCalls[] = {
    {"EncryptFile", &EncryptFile, false},
    {"DecryptFile", &DecryptFile, true},
};

class AllocationFailureTest : public ::testing::TestWithParam<Call> {};

TEST_P(AllocationFailureTest, FailsAtTheEdgeAndLeavesNothing) {
  const std::string plainText(1298, 'p');
  for (long n = 0;; ++n) {
    SCOPED_TRACE("allocation " + std::to_string(n));
    ScratchDirectory folder;
    const std::string plain = folder.File("plain.tmp");
    const std::string sealed = folder.File("sealed.cfg");
    WriteText(plain, plainText);
    if (GetParam().sourceEnciphered) {
      ASSERT_NE(EncryptFile(plain.c_str(), sealed.c_str(), kTestKey), 0);
    }
    const std::string source = GetParam().sourceEnciphered ? sealed : plain;
    const std::string destination = folder.File("out");
    const std::vector<std::string> before = folder.Entries();
    // Each run derives its key afresh, so the derivation's allocations fail too.
    qor_clear_key_cache();

    velmora::testing::FailAllocationAfter(n);
    const int result = GetParam().entry(source.c_str(), destination.c_str(), kTestKey);

    if (!velmora::testing::StopFailingAllocations()) {
      // The call needed fewer than n allocations: every earlier one was tried.
      EXPECT_NE(result, 0);
      EXPECT_GT(n, 0) << "the call allocates nothing: the test shows nothing";
      break;
    }
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(TryReadText(destination));
    EXPECT_EQ(folder.Entries(), before);
  }
}

INSTANTIATE_TEST_SUITE_P(EntryPoints, AllocationFailureTest, ::testing::ValuesIn(kCalls),
                         [](const ::testing::TestParamInfo<Call>& call) {
                           return std::string(call.param.name);
                         });

}  // namespace
}  // namespace qor_test
