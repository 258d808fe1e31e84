#include "tests/support/scratch_directory.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#ifdef _WIN32
#include <process.h>
#endif

#include <algorithm>
#include <filesystem>
#include <string>

namespace velmora::testing {

namespace fs = std::filesystem;

ScratchDirectory::ScratchDirectory() {
#ifdef _WIN32
  // No mkdtemp: the first name of a sequence that could be created new.
  static unsigned sequence = 0;
  const std::string base = ::testing::TempDir() + "velmora-" + std::to_string(::_getpid()) + "-";
  std::error_code error;
  for (int attempt = 0; attempt < 1000 && path_.empty(); ++attempt) {
    const std::string candidate = base + std::to_string(sequence++);
    if (fs::create_directory(candidate, error)) path_ = candidate;
  }
  if (path_.empty()) ADD_FAILURE() << "no scratch directory could be made under " << base;
#else
  std::string pattern = ::testing::TempDir() + "velmora-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed for " << pattern;
  path_ = pattern;
#endif
}

ScratchDirectory::~ScratchDirectory() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

std::string ScratchDirectory::File(const std::string& name) const { return path_ + "/" + name; }

std::vector<std::string> ScratchDirectory::Entries() const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(path_)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace velmora::testing
