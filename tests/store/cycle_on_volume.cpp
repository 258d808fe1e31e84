#include "tests/store/cycle_on_volume.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "store/text.h"
#include "tests/store/store_fixture.h"

namespace velmora::store::testing {

void ExpectCycleOnVolume(const std::string& workDir) {
  const auto file = [&workDir](const char* name) {
    return (std::filesystem::path(workDir) / name).string();
  };
  const ShownConnection first{"TCP", "Central", "srv-a", "10.0.0.1", 80};
  const ShownConnection second{"X25", "Norte", "srv-b", "10.0.0.2", 21};
  const Bytes parameters = ParametersPlain(5);
  Encipher(file("Qorconf.cfg"), parameters);
  Encipher(file("Qorconex.cfg"),
           Concat({ConnectionPlain(1, 1, first), ConnectionPlain(2, 2, second)}));
  RecordingSink sink;
  WorkStore store(FileKey::FromText(kKey), sink);

  ParametersRecord record;
  ASSERT_TRUE(store.GetParameters(workDir, record)) << ::testing::PrintToString(sink.messages);
  EXPECT_EQ(Bytes(record.bytes().begin(), record.bytes().end()), Slice(parameters, 0, 1298));
  ASSERT_TRUE(store.SaveParameters(workDir, record, "operador", "clave nueva", "", ""))
      << ::testing::PrintToString(sink.messages);
  ParametersRecord saved;
  ASSERT_TRUE(store.GetParameters(workDir, saved)) << ::testing::PrintToString(sink.messages);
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
  ASSERT_TRUE(store.GetConfigurations(workDir, reloaded, count))
      << ::testing::PrintToString(sink.messages);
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
}

}  // namespace velmora::store::testing
