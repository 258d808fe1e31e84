// Every store procedure with one allocation made to fail, each in turn: no
// exception leaves the procedure; it fails with its own message, or succeeds
// whole. This program replaces the global operator new to inject the failure.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "store/message_text.h"
#include "store/text.h"
#include "tests/store/store_fixture.h"
#include "tests/support/failing_allocation.h"
#include "tests/support/file_contents.h"

namespace velmora::store::testing {
namespace {

using velmora::testing::ScratchDirectory;
using velmora::testing::WriteText;

// A working directory with all three files, and a store on it.
struct Scene {
  Scene() {
    Encipher(dir.File("Qorconf.cfg"), ParametersPlain(1));
    Encipher(dir.File("Qorconex.cfg"),
             Concat({ConnectionPlain(1, 1, kFtp), ConnectionPlain(2, 2, kFtp)}));
    WriteText(dir.File("config.ini"), "[Config]\r\nusuario=jperez\r\n");
  }
  static inline const ShownConnection kFtp{"FTP", "Central", "srv1", "10.0.0.1", 21};

  ScratchDirectory dir;
  RecordingSink sink;
  WorkStore store{FileKey::FromText(kKey), sink};
};

struct Procedure {
  const char* name;
  const char* prefix;  // nullptr: the procedure shows nothing
  // Runs the procedure; true when it reports success.
  std::function<bool(Scene&)> run;
};

// Runs the procedure with allocation n failing, for n = 0, 1, ... until a
// run needs fewer allocations than n.
void FailEachAllocationOf(const Procedure& procedure) {
  for (long n = 0;; ++n) {
    SCOPED_TRACE(std::string(procedure.name) + ", allocation " + std::to_string(n));
    Scene scene;
    velmora::testing::FailAllocationAfter(n);
    bool succeeded = false;
    try {
      succeeded = procedure.run(scene);
    } catch (...) {
      velmora::testing::StopFailingAllocations();
      ADD_FAILURE() << "an exception left the procedure";
      return;
    }
    if (!velmora::testing::StopFailingAllocations()) {
      EXPECT_TRUE(succeeded);
      EXPECT_TRUE(scene.sink.messages.empty());
      EXPECT_GT(n, 0);
      return;
    }
    if (succeeded) {
      EXPECT_TRUE(scene.sink.messages.empty());
      continue;
    }
    ASSERT_NE(procedure.prefix, nullptr) << "failed without a failure result";
    ASSERT_EQ(scene.sink.messages.size(), 1U);
    const std::string head = FailureMessage(procedure.prefix, "");
    EXPECT_EQ(scene.sink.messages[0].rfind(head, 0), 0U) << scene.sink.messages[0];
    EXPECT_GT(scene.sink.messages[0].size(), head.size());
    for (const char* temporary : {"Qorconf.tmp", "Qorconex.tmp"}) {
      EXPECT_FALSE(velmora::testing::Exists(scene.dir.File(temporary))) << temporary;
    }
  }
}

TEST(AllocationFailureTest, NoExceptionLeavesAStoreProcedure) {
  const std::vector<ConnectionRow> rows{{"FTP", "Central", "srv1", "10.0.0.1", "21"},
                                        {"POP3", "Correo", "srv2", "10.0.0.2", "110"}};
  const Procedure procedures[] = {
      {"GetParameters", kGetParametersPrefix,
       [](Scene& s) {
         ParametersRecord record;
         return s.store.GetParameters(s.dir.path(), record);
       }},
      {"SaveParameters", kSaveParametersPrefix,
       [](Scene& s) {
         ParametersRecord record;
         return s.store.SaveParameters(s.dir.path(), record, " usuario ", " clave ", "ras", "rc");
       }},
      {"GetConfigurations", kGetConfigurationsPrefix,
       [](Scene& s) {
         Connections connections{};
         int count = 0;
         return s.store.GetConfigurations(s.dir.path(), connections, count);
       }},
      {"SaveConfigurations", kSaveConfigurationsPrefix,
       [&rows](Scene& s) {
         Connections connections{};
         return s.store.SaveConfigurations(s.dir.path(), connections, 2, rows);
       }},
      {"SaveMailUser", kSaveMailUserPrefix,
       [](Scene& s) { return s.store.SaveMailUser(s.dir.path(), "correo2"); }},
  };
  for (const Procedure& procedure : procedures) FailEachAllocationOf(procedure);
}

TEST(AllocationFailureTest, GetMailUserGivesTheUserOrNothing) {
  for (long n = 0;; ++n) {
    SCOPED_TRACE("allocation " + std::to_string(n));
    Scene scene;
    velmora::testing::FailAllocationAfter(n);
    const std::string user = scene.store.GetMailUser(scene.dir.path());
    const bool failed = velmora::testing::StopFailingAllocations();
    EXPECT_TRUE(scene.sink.messages.empty());
    if (!failed) {
      EXPECT_EQ(user, "jperez");
      return;
    }
    EXPECT_TRUE(user.empty() || user == "jperez") << user;
  }
}

}  // namespace
}  // namespace velmora::store::testing
