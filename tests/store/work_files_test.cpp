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
  const Case cases[] = {
      {"/datos", "/datos/Qorconf.cfg"},
      {"/datos/", "/datos/Qorconf.cfg"},
      {"/", "/Qorconf.cfg"},
      {"", "/Qorconf.cfg"},
      {"  /datos  ", "  /datos  /Qorconf.cfg"},    // taken as it comes, never trimmed
      {"C:\\Datos\\", "C:\\Datos\\/Qorconf.cfg"},  // only this platform's separator counts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.workDir);
    EXPECT_EQ(WorkFilePath(c.workDir, "Qorconf.cfg"), c.path);
  }
}

}  // namespace
}  // namespace velmora::store
