#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "plaintext.h"
#include "tests/e2e/main_window_driver.h"
#include "work_dir.h"

namespace velmora::e2e {

inline const window::testing::ParametersFields kParameters{"jperez", "clave1", "rasjp", "raspw"};
inline const std::vector<window::testing::ConnectionFields> kConnections{
    {1, "FTP", "Central", "srv1", "10.0.0.1", 21},
    {2, "POP3", "Correo", "srv2", "10.0.0.2", 110},
    {3, "SMTP", "Salida", "srv3", "10.0.0.3", 25},
};
inline const Row kRowA{"FTP  ", "Central", "srv1", "10.0.0.1", "21"};
inline const Row kRowB{"POP3 ", "Correo", "srv2", "10.0.0.2", "110"};
inline const Row kRowC{"SMTP ", "Salida", "srv3", "10.0.0.3", "25"};

// A working directory with three connections and frmMain open, through the
// driver of the suite's front end. A front end's own cases derive from it.
class MainWindowScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.WriteParameters(window::testing::ParametersPlain(kParameters));
    dir.WriteConnections(window::testing::ConnectionsPlain(kConnections));
    dir.WriteConfigIni("JPEREZ");
    ASSERT_NO_FATAL_FAILURE(driver->Open(store::FileKey::FromText(window::testing::kKey)));
  }

  // The working directory chosen, read without a message.
  void LoadFixture() {
    driver->Choose(dir.path());
    const auto messages = driver->Messages();
    ASSERT_TRUE(messages.empty()) << messages.front().text;
  }

  // Gives the box the focus with a click and types over what it selected.
  void TypeInto(const char* box, const std::string& text) {
    driver->Click(box);
    driver->Type(box, text);
  }

  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> values;
    for (const char* name :
         {"txtUsuario", "txtClave", "txtUsuarioRAS", "txtClaveRAS", "txtUsuarioMailqor"}) {
      values.push_back(driver->Text(name));
    }
    return values;
  }

  window::testing::WorkDir dir;
  std::unique_ptr<MainWindowDriver> driver = MakeMainWindowDriver();
};

}  // namespace velmora::e2e
