// The program on a machine with nowhere to show a window: a plain error
// instead of Qt's abort.
#include "app/application.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>
#include <vector>

namespace velmora::app {
namespace {

TEST(ApplicationTest, WithoutADisplayItEndsWithAnErrorInsteadOfAborting) {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) unsetenv(name);
  ASSERT_FALSE(DisplayAvailable());
  std::string program = "velmora";
  std::vector<char*> argv{program.data(), nullptr};
  int argc = 1;
  bool shown = false;
  EXPECT_EQ(app::Run(argc, argv.data(), [&shown](QWidget&) { shown = true; }), 1);
  EXPECT_FALSE(shown);
}

TEST(ApplicationTest, AnyDisplayOrChosenPlatformWillDo) {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    SCOPED_TRACE(name);
    for (const char* other : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) unsetenv(other);
    setenv(name, name == std::string("QT_QPA_PLATFORM") ? "offscreen" : ":0", 1);
    EXPECT_TRUE(DisplayAvailable());
  }
}

}  // namespace
}  // namespace velmora::app
