// The program on a machine with nowhere to show a window: a plain error
// instead of Qt's abort.
#include "app/application.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/hostile_neighbour.h"
#include "tests/support/process_state.h"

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

// Before the key is read, even on the way to that error: velmora keeps its
// memory out of core files (in a child, so the test program stays as it was).
TEST(ApplicationTest, TheProgramMakesItselfUndumpable) {
  const std::optional<int> outcome = velmora::testing::RunWithin(5, [] {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) unsetenv(name);
    // From a known start, whatever ran before in this process; the check
    // must be able to tell.
    if (!velmora::testing::MakeDumpableAgain() || velmora::testing::DumpableState() != 1) {
      return false;
    }
    std::string program = "velmora";
    std::vector<char*> argv{program.data(), nullptr};
    int argc = 1;
    return app::Run(argc, argv.data()) == 1 && velmora::testing::DumpableState() == 0;
  });
  ASSERT_TRUE(outcome.has_value());
  EXPECT_EQ(*outcome, 0);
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
