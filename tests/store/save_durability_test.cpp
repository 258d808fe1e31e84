// A save does not take the cipher library's flushing on trust: it flushes
// each enciphered file itself after the call, and a file it cannot flush
// fails the save, which says so with its prefix.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/cipher_library.h"
#include "store/message_text.h"
#include "tests/store/store_fixture.h"

namespace velmora::store::testing {
namespace {

class SaveDurabilityTest : public StoreTest {
 protected:
  ~SaveDurabilityTest() override { platform::UseCipherLibraryForTesting(""); }
};

TEST_F(SaveDurabilityTest, AnEncipheredFileThatCannotBeFlushedFailsTheSave) {
  ParametersRecord parameters;
  Connections connections{};
  struct Case {
    const char* prefix;
    const char* cfg;
    std::function<bool()> save;
  };
  const Case cases[] = {
      {kSaveParametersPrefix, "Qorconf.cfg",
       [&] { return store_.SaveParameters(workDir(), parameters, "ana", "clave", "", ""); }},
      {kSaveConfigurationsPrefix, "Qorconex.cfg",
       [&] { return store_.SaveConfigurations(workDir(), connections, 0, {}); }},
  };
  // This stand-in leaves a symbolic link at the enciphered file's name, which
  // is no file to flush.
  platform::UseCipherLibraryForTesting(FAKE_CIPHER_ENCRYPT_LEAVES_LINK_PATH);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cfg);
    sink_.messages.clear();
    EXPECT_FALSE(c.save());
    ASSERT_EQ(sink_.messages.size(), 1U);
    EXPECT_EQ(sink_.messages[0],
              FailureMessage(c.prefix, "No se pudo asegurar en el disco " + Quoted(Path(c.cfg)) +
                                           ": no es un archivo normal."));
  }
}

}  // namespace
}  // namespace velmora::store::testing
