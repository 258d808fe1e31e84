// A working directory on a FAT or exFAT volume mounted with a fixed owner,
// as an operator's stick or share is: loading and saving both files must
// work there as on the user's own disk.
#include "tests/support/mapped_volume.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "store/text.h"
#include "tests/store/store_fixture.h"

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
  const std::string& workDir = volume.folder();
  const ShownConnection first{"TCP", "Central", "srv-a", "10.0.0.1", 80};
  const ShownConnection second{"X25", "Norte", "srv-b", "10.0.0.2", 21};
  const Bytes parameters = ParametersPlain(5);
  Encipher(volume.File("Qorconf.cfg"), parameters);
  Encipher(volume.File("Qorconex.cfg"),
           Concat({ConnectionPlain(1, 1, first), ConnectionPlain(2, 2, second)}));
  RecordingSink sink;
  WorkStore store(FileKey::FromText(kKey), sink);

  ParametersRecord record;
  ASSERT_TRUE(store.GetParameters(workDir, record)) << ::testing::PrintToString(sink.messages);
  EXPECT_EQ(Bytes(record.bytes().begin(), record.bytes().end()), Slice(parameters, 0, 1298));
  ASSERT_TRUE(store.SaveParameters(workDir, record, "operador", "clave nueva", "", ""))
      << ::testing::PrintToString(sink.messages);
  ParametersRecord saved;
  ASSERT_TRUE(store.GetParameters(workDir, saved));
  EXPECT_EQ(TrimSpaces(saved.User()), "operador");
  EXPECT_EQ(TrimSpaces(saved.Password()), "clave nueva");

  Connections connections;
  int count = 0;
  ASSERT_TRUE(store.GetConfigurations(workDir, connections, count))
      << ::testing::PrintToString(sink.messages);
  ASSERT_EQ(count, 2);
  const std::vector<ConnectionRow> rows{{"TCP", "Central", "srv-a", "10.0.0.9", "8080"},
                                        {"X25", "Norte", "srv-b", "10.0.0.2", "21"}};
  ASSERT_TRUE(store.SaveConfigurations(workDir, connections, count, rows))
      << ::testing::PrintToString(sink.messages);
  Connections reloaded;
  ASSERT_TRUE(store.GetConfigurations(workDir, reloaded, count));
  ASSERT_EQ(count, 2);
  EXPECT_EQ(TrimSpaces(reloaded[0].Address()), "10.0.0.9");
  EXPECT_EQ(reloaded[0].Port(), 8080);
  EXPECT_EQ(TrimSpaces(reloaded[1].ConnectionName()), "Norte");

  // config.ini, written in place of the old one.
  ASSERT_TRUE(store.SaveMailUser(workDir, "correo@example.com"))
      << ::testing::PrintToString(sink.messages);
  ASSERT_TRUE(store.SaveMailUser(workDir, "otro@example.com"))
      << ::testing::PrintToString(sink.messages);
  EXPECT_EQ(store.GetMailUser(workDir), "otro@example.com");

  EXPECT_TRUE(sink.messages.empty()) << ::testing::PrintToString(sink.messages);
  // No temporary, no file left from asking the volume for its owner.
  EXPECT_EQ(EntriesOf(workDir),
            (std::vector<std::string>{"Qorconex.cfg", "Qorconf.cfg", "config.ini"}));
}

INSTANTIATE_TEST_SUITE_P(Volumes, MappedVolumeStoreTest,
                         ::testing::Values(MappedVolume::Kind::kVfat, MappedVolume::Kind::kExfat),
                         [](const auto& kind) {
                           return kind.param == MappedVolume::Kind::kVfat ? "vfat" : "exfat";
                         });

}  // namespace
}  // namespace velmora::store::testing
