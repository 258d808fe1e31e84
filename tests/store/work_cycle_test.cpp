#include "store/work_cycle.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "store/work_files.h"
#include "tests/store/store_fixture.h"
#include "tests/support/file_contents.h"
#include "tests/support/file_security.h"

namespace velmora::store::testing {
namespace {

using platform::RawFile;
using platform::Result;
using velmora::testing::ReadBytes;

constexpr WorkFileNames kNames{"Qorconf.cfg", "Qorconf.tmp"};
const std::string kPrefix = "prefijo de prueba ";

std::uint64_t LengthOf(const RawFile& file) {
  std::uint64_t length = 0;
  EXPECT_TRUE(file.Length(length).ok());
  return length;
}

class WorkCycleTest : public StoreTest {
 protected:
  bool Read(const CycleStep& step) { return cycle_.Read(workDir(), kNames, step); }
  bool Write(const CycleStep& step) { return cycle_.Write(workDir(), kNames, step); }

  FileKey key_ = FileKey::FromText(kKey);
  WorkCycle cycle_{key_, sink_, kPrefix};
};

#ifdef _WIN32
TEST_F(WorkCycleTest, TemporaryFileIsOwnerOnly) {
  const Bytes plain{1, 2, 3, 4};
  Encipher(Path("Qorconf.cfg"), plain);
  std::vector<bool> ownerOnly;
  const CycleStep observe = [&](RawFile&, const std::string& path) {
    ownerOnly.push_back(velmora::testing::IsOwnerOnly(path));
    return Result::Success();
  };
  ASSERT_TRUE(Read(observe));
  ASSERT_TRUE(Write(observe));
  EXPECT_EQ(ownerOnly, (std::vector<bool>{true, true}));
  ExpectEntries({"Qorconf.cfg"});
}
#else
// The umask is POSIX's: the Windows form, above, checks the DACL instead.
TEST_F(WorkCycleTest, TemporaryFileIsOwnerOnlyWhateverTheUmask) {
  const Bytes plain{1, 2, 3, 4};
  Encipher(Path("Qorconf.cfg"), plain);
  const mode_t old = ::umask(0);
  std::vector<unsigned> modes;
  const CycleStep observe = [&](RawFile&, const std::string& path) {
    modes.push_back(velmora::testing::PermissionBits(path));
    return Result::Success();
  };
  const bool read = Read(observe);
  const bool written = Write(observe);
  ::umask(old);
  ASSERT_TRUE(read);
  ASSERT_TRUE(written);
  EXPECT_EQ(modes, (std::vector<unsigned>{0600, 0600}));
  ExpectEntries({"Qorconf.cfg"});
}
#endif

TEST_F(WorkCycleTest, LeftoverTemporaryFileIsNeverUsed) {
  const Bytes plain{1, 2, 3, 4};
  Encipher(Path("Qorconf.cfg"), plain);
  const Bytes stale(900, 0xEE);

  velmora::testing::WriteBytes(Path("Qorconf.tmp"), stale);
  Bytes seen(plain.size());
  ASSERT_TRUE(Read([&](RawFile& file, const std::string&) {
    EXPECT_EQ(LengthOf(file), plain.size());
    return file.ReadAt(0, seen);
  }));
  EXPECT_EQ(seen, plain);

  velmora::testing::WriteBytes(Path("Qorconf.tmp"), stale);
  ASSERT_TRUE(Write([&](RawFile& file, const std::string&) {
    EXPECT_EQ(LengthOf(file), 0U) << "the write starts from an empty file";
    return Result::Success();
  }));
  EXPECT_TRUE(Decipher(Path("Qorconf.cfg")).empty())
      << "nothing written: an empty file, enciphered";
  ExpectEntries({"Qorconf.cfg"});
}

TEST_F(WorkCycleTest, StepFailureOrExceptionTakesTheFailurePath) {
  struct Case {
    const char* name;
    CycleStep step;
    std::string description;
  };
  const Case cases[] = {
      {"step reports a failure",
       [](RawFile&, const std::string&) { return Result::Failure("El paso falló."); },
       "El paso falló."},
      {"step throws",
       [](RawFile&, const std::string&) -> Result { throw std::runtime_error("boom"); },
       "Se produjo un error inesperado."},
  };
  Encipher(Path("Qorconf.cfg"), {9, 9, 9});
  const Bytes cfgBefore = ReadBytes(Path("Qorconf.cfg"));
  for (const Case& c : cases) {
    for (const bool reading : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (reading ? " (read)" : " (write)"));
      sink_.messages.clear();
      EXPECT_FALSE(reading ? Read(c.step) : Write(c.step));
      EXPECT_EQ(sink_.messages, std::vector<std::string>{kPrefix + "\r\n" + c.description});
      EXPECT_EQ(ReadBytes(Path("Qorconf.cfg")), cfgBefore);
      ExpectEntries({"Qorconf.cfg"});
    }
  }
}

TEST_F(WorkCycleTest, PlainTextIsGoneBeforeTheMessageIsShown) {
  class CheckingSink : public FailureSink {
   public:
    explicit CheckingSink(std::string tmp) : tmp_(std::move(tmp)) {}
    void ShowFailure(const std::string&) override { tmpPresent = FileExists(tmp_); }
    bool tmpPresent = true;

   private:
    std::string tmp_;
  };
  CheckingSink sink(Path("Qorconf.tmp"));
  const WorkCycle cycle(key_, sink, kPrefix);
  EXPECT_FALSE(cycle.Write(workDir(), kNames, [](RawFile& file, const std::string&) {
    const Bytes secret{'p', 'w'};
    EXPECT_TRUE(file.WriteAt(0, secret).ok());
    return Result::Failure("x");
  }));
  EXPECT_FALSE(sink.tmpPresent);
}

}  // namespace
}  // namespace velmora::store::testing
