// Runs the GUI tests inside one QApplication prepared as the program
// prepares its own (style, font, Spanish Qt texts), on the offscreen
// platform, with a configuration folder of its own.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include <QApplication>

#include "gui/application_setup.h"

namespace {

std::string MakeConfigFolder() {
  std::string pattern = ::testing::TempDir() + "velmora-gui-config-XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  return mkdtemp(buffer.data()) != nullptr ? std::string(buffer.data()) : std::string();
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Test discovery only lists the tests; it must not need a display.
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();

  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Velmora's settings and Qt's own (the folder chooser keeps its state)
  // must never land in the user's real configuration folder.
  const std::string config = MakeConfigFolder();
  if (config.empty()) return 1;
  qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config));

  int result = 0;
  {
    QApplication application(argc, argv);
    const velmora::gui::ApplicationSetup setup;
    result = RUN_ALL_TESTS();
  }
  std::error_code ignored;
  std::filesystem::remove_all(config, ignored);
  return result;
}
