// A save does not take the cipher library's word for what it left: the
// enciphered file is read back (never through a link) before it is flushed
// and counted as written, and a file that is not one fails the save, which
// says so with its prefix.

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

TEST_F(SaveDurabilityTest, AnEncipheredFileLeftAsALinkFailsTheSave) {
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
  // This stand-in leaves a symbolic link at the enciphered file's name: no
  // file to read back or to flush.
  platform::UseCipherLibraryForTesting(FAKE_CIPHER_ENCRYPT_LEAVES_LINK_PATH);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cfg);
    sink_.messages.clear();
    EXPECT_FALSE(c.save());
    ASSERT_EQ(sink_.messages.size(), 1U);
    const std::string expectedStart = FailureMessage(c.prefix, Quoted(Path(c.cfg)));
    EXPECT_EQ(sink_.messages[0].rfind(expectedStart, 0), 0U) << sink_.messages[0];
    EXPECT_NE(sink_.messages[0].find("es un enlace simbólico"), std::string::npos)
        << sink_.messages[0];
  }
}

}  // namespace
}  // namespace velmora::store::testing
