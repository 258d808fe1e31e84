// A working directory on a FAT or exFAT volume mounted with a fixed owner,
// as an operator's stick or share is: loading and saving both files must
// work there as on the user's own disk.
#include "tests/support/mapped_volume.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/store/cycle_on_volume.h"

namespace velmora::store::testing {
namespace {

using velmora::testing::MappedVolume;

std::vector<std::string> EntriesOf(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class MappedVolumeStoreTest : public ::testing::TestWithParam<MappedVolume::Kind> {};

TEST_P(MappedVolumeStoreTest, LoadsAndSavesBothFiles) {
  MappedVolume volume(GetParam());
  if (!volume.skipReason().empty()) GTEST_SKIP() << volume.skipReason();
  SCOPED_TRACE(volume.driver());
  ASSERT_NO_FATAL_FAILURE(ExpectCycleOnVolume(volume.folder()));
  // No temporary, no file left from asking the volume for its owner.
  EXPECT_EQ(EntriesOf(volume.folder()),
            (std::vector<std::string>{"Qorconex.cfg", "Qorconf.cfg", "config.ini"}));
}

INSTANTIATE_TEST_SUITE_P(Volumes, MappedVolumeStoreTest,
                         ::testing::Values(MappedVolume::Kind::kVfat, MappedVolume::Kind::kExfat),
                         [](const auto& kind) {
                           return kind.param == MappedVolume::Kind::kVfat ? "vfat" : "exfat";
                         });

}  // namespace
}  // namespace velmora::store::testing
