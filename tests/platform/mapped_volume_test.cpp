// Files of ours on volumes that map every owner to one (FAT, exFAT mounted
// with uid=): the plaintext file must work there as on the user's own disk,
// and the rule that lets it must not let anyone's file through elsewhere.
#include "tests/support/mapped_volume.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/raw_file.h"
#include "tests/support/file_contents.h"
#include "tests/support/hostile_neighbour.h"
#include "tests/support/scratch_directory.h"

namespace velmora::platform {
namespace {

using velmora::testing::MappedVolume;

unsigned OwnerOf(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
  return status.st_uid;
}

class MappedVolumeTest : public ::testing::TestWithParam<MappedVolume::Kind> {};

TEST_P(MappedVolumeTest, PlaintextFileOfOursIsCreatedReopenedAndIdentified) {
  MappedVolume volume(GetParam());
  if (!volume.skipReason().empty()) GTEST_SKIP() << volume.skipReason();
  SCOPED_TRACE(volume.driver());
  {
    const std::string path = volume.File("Qorconf.tmp");
    const std::array<std::uint8_t, 4> bytes{'Q', 'O', 'R', 0};
    {
      RawFile created;
      // FAT keeps no modes: fchmod() there is refused or not implemented.
      const Result made = created.Create(path);
      ASSERT_TRUE(made.ok()) << made.reason();
      ASSERT_TRUE(created.WriteAt(0, bytes).ok());
      FileIdentity identity;
      const Result identified = created.Identify(path, identity);
      ASSERT_TRUE(identified.ok()) << identified.reason();
      EXPECT_EQ(identity.size, bytes.size());
      ASSERT_TRUE(created.Close().ok());
    }
    // The volume shows its fixed owner, not ours: the case under test.
    ASSERT_EQ(OwnerOf(path), velmora::testing::kMappedVolumeUid);
    ASSERT_NE(OwnerOf(path), ::geteuid());

    RawFile reopened;
    const Result opened = reopened.OpenExisting(path);
    ASSERT_TRUE(opened.ok()) << opened.reason();
    std::array<std::uint8_t, 4> back{};
    ASSERT_TRUE(reopened.ReadAt(0, back).ok());
    EXPECT_EQ(back, bytes);
    FileIdentity identity;
    const Result identified = reopened.Identify(path, identity);
    EXPECT_TRUE(identified.ok()) << identified.reason();
    ASSERT_TRUE(reopened.Close().ok());
    // The owner was asked of a file of our own, which left nothing behind.
    ASSERT_EQ(::unlink(path.c_str()), 0);
    EXPECT_EQ(::rmdir(volume.folder().c_str()), 0) << "la carpeta del volumen no quedó vacía";
  }
}

INSTANTIATE_TEST_SUITE_P(Volumes, MappedVolumeTest,
                         ::testing::Values(MappedVolume::Kind::kVfat, MappedVolume::Kind::kExfat),
                         [](const auto& kind) {
                           return kind.param == MappedVolume::Kind::kVfat ? "vfat" : "exfat";
                         });

// The same owner as the mapped volume's, on a volume that keeps owners: the
// file is someone else's, whatever the mapped volumes accept.
TEST(OrdinaryVolumeTest, FileWithTheMappedOwnerOnAnOrdinaryVolumeIsRefused) {
  if (!velmora::testing::CanActAsNeighbour()) {
    GTEST_SKIP() << "hace falta root para dar el archivo a otro usuario";
  }
  static_assert(velmora::testing::kMappedVolumeUid == velmora::testing::kNeighbourUid);
  velmora::testing::ScratchDirectory dir;
  const std::string path = dir.File("Qorconf.tmp");
  velmora::testing::WriteNeighbourFile(path, "planted");
  RawFile file;
  const Result opened = file.OpenExisting(path);
  EXPECT_FALSE(opened.ok());
  EXPECT_EQ(opened.reason(), "pertenece a otro usuario");
  EXPECT_EQ(velmora::testing::ReadText(path), "planted");
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"Qorconf.tmp"});
}

}  // namespace
}  // namespace velmora::platform
