#include "store/work_files.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora::store {
namespace {

TEST(WorkFilePathTest, AppendsTheSeparatorOnlyWhenMissing) {
  struct Case {
    std::string workDir;
    std::string path;
  };
#ifdef _WIN32
  // Only the backslash counts as a separator.
  const Case cases[] = {
      {"C:\\Datos", "C:\\Datos\\Qorconf.cfg"},
      {"C:\\Datos\\", "C:\\Datos\\Qorconf.cfg"},
      {"C:\\", "C:\\Qorconf.cfg"},
      {"", "\\Qorconf.cfg"},
      {"  C:\\Datos  ", "  C:\\Datos  \\Qorconf.cfg"},  // taken as it comes, never trimmed
      {"C:/Datos/", "C:/Datos/\\Qorconf.cfg"},
  };
#else
  const Case cases[] = {
      {"/datos", "/datos/Qorconf.cfg"},
      {"/datos/", "/datos/Qorconf.cfg"},
      {"/", "/Qorconf.cfg"},
      {"", "/Qorconf.cfg"},
      {"  /datos  ", "  /datos  /Qorconf.cfg"},    // taken as it comes, never trimmed
      {"C:\\Datos\\", "C:\\Datos\\/Qorconf.cfg"},  // only this platform's separator counts
  };
#endif
  for (const Case& c : cases) {
    SCOPED_TRACE(c.workDir);
    EXPECT_EQ(WorkFilePath(c.workDir, "Qorconf.cfg"), c.path);
  }
}

}  // namespace
}  // namespace velmora::store
