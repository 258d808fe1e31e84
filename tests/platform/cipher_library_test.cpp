#include "platform/cipher_library.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/file_contents.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/test_key.h"

namespace velmora::platform {
namespace {

using velmora::testing::ScratchDirectory;

// Restores the normal library search after each test.
class CipherLibraryTest : public ::testing::Test {
 protected:
  ~CipherLibraryTest() override { UseCipherLibraryForTesting(""); }
  ScratchDirectory dir_;
};

TEST_F(CipherLibraryTest, LoadsTheLibraryBesideTheProgram) {
  velmora::testing::WriteText(dir_.File("plain"), "secret records");
  ASSERT_TRUE(
      EncipherFile(dir_.File("plain"), dir_.File("sealed"), SecretText(velmora::testing::kTestKey))
          .ok());
  ASSERT_TRUE(
      DecipherFile(dir_.File("sealed"), dir_.File("back"), SecretText(velmora::testing::kTestKey))
          .ok());
  EXPECT_EQ(velmora::testing::ReadText(dir_.File("back")), "secret records");
}

// What an entry point returns means nothing given, so a call that was made
// is no failure here, whatever the library did: the caller judges it by the
// files it left (here: none written).
TEST_F(CipherLibraryTest, ACallThatWasMadeIsJudgedByItsFilesNotByItsResult) {
  velmora::testing::WriteText(dir_.File("plain"), "secret records");
  ASSERT_TRUE(
      EncipherFile(dir_.File("plain"), dir_.File("sealed"), SecretText(velmora::testing::kTestKey))
          .ok());

  EXPECT_TRUE(DecipherFile(dir_.File("sealed"), dir_.File("back"), SecretText("ZzZzZzZz")).ok());
  EXPECT_TRUE(
      EncipherFile(dir_.File("none"), dir_.File("sealed2"), SecretText(velmora::testing::kTestKey))
          .ok());
  EXPECT_EQ(dir_.Entries(), (std::vector<std::string>{"plain", "sealed"})) << "nothing written";
}

TEST_F(CipherLibraryTest, MissingLibraryOrEntryPointFailsEveryCall) {
  struct Case {
    const char* name;
    std::string library;
    std::string reasonPart;
  };
  const Case cases[] = {
      {"no such library", dir_.File("libqor.so"),
       std::string("biblioteca de cifrado «") + kCipherLibraryName + "»"},
      {"library without the entry points", FAKE_CIPHER_NO_ENTRIES_PATH, "«EncryptFile»"},
  };
  velmora::testing::WriteText(dir_.File("plain"), "x");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseCipherLibraryForTesting(c.library);
    for (const Result& result : {EncipherFile(dir_.File("plain"), dir_.File("out"),
                                              SecretText(velmora::testing::kTestKey)),
                                 DecipherFile(dir_.File("plain"), dir_.File("out"),
                                              SecretText(velmora::testing::kTestKey))}) {
      EXPECT_FALSE(result.ok());
      EXPECT_NE(result.reason().find(c.reasonPart), std::string::npos) << result.reason();
    }
  }
  UseCipherLibraryForTesting("");
  EXPECT_TRUE(
      EncipherFile(dir_.File("plain"), dir_.File("out"), SecretText(velmora::testing::kTestKey))
          .ok())
      << "the normal search works again";
}

}  // namespace
}  // namespace velmora::platform
