/*
 * Ties a uniquely named folder to an object's lifetime, from creation to recursive removal.
 */
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>

namespace qor_test {

TempFolder::TempFolder() {
  std::string pattern = ::testing::TempDir() + "qor-test-XXXXXX";
  // mkdtemp replaces the X's in place, so the path is taken afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) {
    ADD_FAILURE() << "cannot create a temporary folder under " << ::testing::TempDir();
  }
  path_ = pattern;
}

TempFolder::~TempFolder() {
  // The error code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> TempFolder::Entries() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path_)) {
    names.push_back(entry.path().filename().string());
  }
  // Directory iteration has no fixed order.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace qor_test
