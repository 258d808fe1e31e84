// The window against cipher libraries other than the stand-in: each forwards
// to it and does around it what the outside library's contract leaves open,
// or breaks the contract in one way. A load and a save must work with the
// first kind and end in the failure message, with nothing lost, with the
// second.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "main_window_fixture.h"
#include "platform/cipher_library.h"
#include "store/work_store.h"
#include "window/texts.h"

namespace velmora::window::testing {
namespace {

constexpr int kSubir = 2;

std::string Library(const std::string& behaviour) {
  return std::string(FORWARDING_CIPHER_DIR) + "/forwarding_cipher_" + behaviour +
         FORWARDING_CIPHER_SUFFIX;
}

// What the save below leaves in the record files.
const ParametersFields kSavedParameters{"nuevo", "clave2", "rasjp", "raspw"};
// Carried bytes stay with their slot; the shown fields move with the row.
const std::vector<ConnectionFields> kSavedConnections{
    {1, "POP3", "Correo", "srv2", "10.0.0.2", 110},
    {2, "FTP", "Central", "srv1", "10.0.0.1", 21},
    {3, "SMTP", "Salida", "srv3", "10.0.0.3", 25},
};
// The three working files by name, bytes as they are on disk.
std::map<std::string, std::string> WorkFiles(const WorkDir& target) {
  std::map<std::string, std::string> files;
  for (const auto& [name, bytes] : target.Snapshot()) {
    if (name == "Qorconf.cfg" || name == "Qorconex.cfg" || name == "config.ini") {
      files[name] = bytes;
    }
  }
  return files;
}

class CipherConformanceTest : public MainWindowTest {
 protected:
  ~CipherConformanceTest() override { platform::UseCipherLibraryForTesting(""); }

  // The operator's edit: new account values, the second connection moved up.
  void Edit() {
    SetBoxes(kSavedParameters.user, kSavedParameters.password, kStandardParameters.rasUser,
             kStandardParameters.rasPassword, "NUEVO");
    view.listView().Click(2);
    ASSERT_TRUE(view.toolbarList().Click(kSubir));
  }
};

TEST_F(CipherConformanceTest, EveryLibraryTheContractAllowsLoadsAndSaves) {
  const char* const behaviours[] = {"plain",           "removes_source", "truncates_source",
                                    "zeroes_source",   "returns_zero",   "returns_minus_one",
                                    "returns_garbage", "in_place",       "leaves_files",
                                    "own_mode",        "own_temporary",  "slow",
                                    "exclusive_source"};
  for (const char* behaviour : behaviours) {
    SCOPED_TRACE(behaviour);
    WorkDir target(std::string("conforme-") + behaviour);
    WriteStandard(target);
    platform::UseCipherLibraryForTesting(Library(behaviour));
    view.ClearMessages();

    Choose(target.path());
    ASSERT_TRUE(view.messages().empty()) << view.messages().front().text;
    ASSERT_EQ(view.listView().entries().size(), 3U);
    EXPECT_EQ(view.txtUsuario().Text(), kStandardParameters.user);
    Edit();
    ASSERT_TRUE(PressGrabar());
    EXPECT_EQ(view.messages(), std::vector<ShownMessage>{Information(texts::kSaveSucceeded)});

    platform::UseCipherLibraryForTesting("");
    EXPECT_EQ(target.Parameters(), ParametersPlain(kSavedParameters));
    EXPECT_EQ(target.Connections(), ConnectionsPlain(kSavedConnections));
    const auto entries = target.Snapshot();
    EXPECT_EQ(entries.count("Qorconf.tmp") + entries.count("Qorconex.tmp"), 0U)
        << "no plaintext is left behind";
    // A second load, with the library again, reads what the save wrote.
    platform::UseCipherLibraryForTesting(Library(behaviour));
    view.ClearMessages();
    Choose(target.path());
    ASSERT_TRUE(view.messages().empty()) << view.messages().front().text;
    EXPECT_EQ(view.txtUsuario().Text(), kSavedParameters.user);
    EXPECT_EQ(view.listView().Row(1).connectionName.rfind("Correo", 0), 0U);
  }
}

struct BreakingCase {
  const char* behaviour;
  bool loadFails;  // else the load works and the save fails
  std::string messagePart;
};

TEST_F(CipherConformanceTest, EveryBreachOfTheContractFailsAndLosesNothing) {
  const BreakingCase cases[] = {
      {"no_temporary", true, "el descifrado no dejó nada"},
      {"short_temporary", true, "está incompleto o dañado"},
      {"empty_destination", true, "no quedó con la forma cifrada"},
      // A load re-enciphers the bytes the file already holds, so a library
      // that writes nothing is only caught by a save that changes them.
      {"stale_destination", false, "no quedó con la forma cifrada"},
      {"no_encrypt_entry", true, "le falta la función «EncryptFile»"},
  };
  for (const BreakingCase& c : cases) {
    SCOPED_TRACE(c.behaviour);
    WorkDir target(std::string("rota-") + c.behaviour);
    WriteStandard(target);
    const auto filesBefore = WorkFiles(target);
    platform::UseCipherLibraryForTesting(Library(c.behaviour));
    view.ClearMessages();

    Choose(target.path());
    if (c.loadFails) {
      ASSERT_EQ(view.messages().size(), 1U);
      EXPECT_TRUE(IsFailureMessage(view.messages()[0], store::kGetParametersPrefix));
      EXPECT_NE(view.messages()[0].text.find(c.messagePart), std::string::npos)
          << view.messages()[0].text;
      EXPECT_TRUE(view.listView().entries().empty());
    } else {
      ASSERT_TRUE(view.messages().empty()) << view.messages().front().text;
      Edit();
      ASSERT_TRUE(PressGrabar());
      // The failure, then the window's word that the save stopped.
      ASSERT_EQ(view.messages().size(), 2U);
      EXPECT_TRUE(IsFailureMessage(view.messages()[0], store::kSaveParametersPrefix));
      EXPECT_NE(view.messages()[0].text.find(c.messagePart), std::string::npos)
          << view.messages()[0].text;
      EXPECT_EQ(view.messages()[1].text, texts::kSaveParametersFailed);
    }
    platform::UseCipherLibraryForTesting("");
    EXPECT_EQ(WorkFiles(target), filesBefore) << "the working files are as they were";
    EXPECT_EQ(target.Parameters(), ParametersPlain(kStandardParameters));
    EXPECT_EQ(target.Connections(), ConnectionsPlain(kStandardConnections));
    const auto entries = target.Snapshot();
    EXPECT_EQ(entries.count("Qorconf.tmp") + entries.count("Qorconex.tmp"), 0U);
  }
}

}  // namespace
}  // namespace velmora::window::testing
