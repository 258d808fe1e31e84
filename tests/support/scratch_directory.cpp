/*
 * Creates a uniquely named folder under the test temp directory and deletes the whole tree on
 * destruction. Failing to create it is reported as a test failure, not thrown, so the constructor
 * still returns.
 */
#include "tests/support/scratch_directory.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <random>

namespace velmora::testing {

namespace fs = std::filesystem;

ScratchDirectory::ScratchDirectory() {
#ifdef _WIN32
  // No mkdtemp here: a random name, created only when it is new.
  std::random_device random;
  for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
    const std::string candidate = ::testing::TempDir() + "velmora-" + std::to_string(random());
    std::error_code error;
    // False for a name that already exists, so another test's folder is never adopted and the loop
    // draws again.
    if (fs::create_directory(candidate, error)) path_ = candidate;
  }
  if (path_.empty()) ADD_FAILURE() << "no scratch folder under " << ::testing::TempDir();
#else
  std::string pattern = ::testing::TempDir() + "velmora-XXXXXX";
  // mkdtemp() overwrites the six X's in place, so the real name is in the string only after this
  // call.
  if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed for " << pattern;
  path_ = pattern;
#endif
}

ScratchDirectory::~ScratchDirectory() {
  std::error_code ignored;
  // The error_code form reports failures without throwing a filesystem error out of the
  // destructor.
  fs::remove_all(path_, ignored);
}

#ifdef _WIN32
// The separator the program's own paths use there.
std::string ScratchDirectory::File(const std::string& name) const { return path_ + "\\" + name; }
#else
std::string ScratchDirectory::File(const std::string& name) const { return path_ + "/" + name; }
#endif

std::vector<std::string> ScratchDirectory::Entries() const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(path_)) {
    names.push_back(entry.path().filename().string());
  }
  // Directory iteration has no specified order.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace velmora::testing
