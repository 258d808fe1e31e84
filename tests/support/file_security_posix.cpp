#include "tests/support/file_security.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace velmora::testing {

void MakeFolder(const std::string& path) { ASSERT_EQ(::mkdir(path.c_str(), 0700), 0) << path; }

}  // namespace velmora::testing
