// The cycles in a working directory that a neighbour can write to, and
// killed at chosen points: what is enciphered is always the file the cycle
// wrote, what is read is always the file the library wrote, nothing is
// written through a link, special files fail at once, and a kill leaves no
// plaintext but the temporary the next load removes.
//
// POSIX only, each for what it needs: a neighbour of another user in a
// process of its own (fork, setuid) racing the cycle or swapping files in
// (AFileSwappedInBeforeTheEncipheringIsNeverEnciphered,
// ARacingNeighbourNeverGetsItsBytesEnciphered, ARacingNeighbourNeverGetsItsBytesRead,
// ASwapDuringTheCallPutsTheRecordFileBack); a hard link
// (ATemporaryWithASecondNameIsNotEnciphered); symbolic links and mode bits
// (ALinkKeptAtTheTemporaryNamesIsNeverWrittenThrough); fifos
// (FifosInPlaceOfTheFilesFailAtOnce); a kill at a chosen write, RLIMIT_FSIZE
// and SIGXFSZ (AKillAtAnyWriteLeavesOnlyTheTemporaryTheNextLoadRemoves).

#include <gtest/gtest.h>

#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/cipher_library.h"
#include "store/work_cycle.h"
#include "tests/store/store_fixture.h"
#include "tests/support/file_contents.h"
#include "tests/support/hostile_neighbour.h"

namespace velmora::store::testing {
namespace {

using platform::RawFile;
using platform::Result;
using velmora::testing::CanActAsNeighbour;
using velmora::testing::Neighbour;
using velmora::testing::ReadBytes;
using velmora::testing::RunAsNeighbour;
using velmora::testing::RunWithin;
using velmora::testing::WriteNeighbourFile;

constexpr WorkFileNames kNames{"Qorconf.cfg", "Qorconf.tmp"};
const std::string kPrefix = "prefijo de prueba ";

Bytes BytesOf(const ParametersRecord& record) {
  return Bytes(record.bytes().begin(), record.bytes().end());
}

class HostileFolderTest : public StoreTest {
 protected:
  void SetUp() override { velmora::testing::OpenFolderToEveryone(workDir()); }
  ~HostileFolderTest() override { platform::UseCipherLibraryForTesting(""); }

  std::string Cfg() const { return Path("Qorconf.cfg"); }
  std::string Tmp() const { return Path("Qorconf.tmp"); }

  bool Save(int seed, ParametersRecord& record) {
    return store_.SaveParameters(workDir(), record, "usuario", "clave" + std::to_string(seed), "",
                                 "");
  }

  // True when nothing in the folder but the record file itself and the given
  // names of the test's own.
  void ExpectOnlyCfgBesides(std::vector<std::string> others) const {
    others.push_back("Qorconf.cfg");
    ExpectEntries(others);
  }

  FileKey key_ = FileKey::FromText(kKey);
  WorkCycle cycle_{key_, sink_, kPrefix};
};

// A neighbour acts between the cycle's own writing and the encipherment
// (here, at the end of the cycle's step): each way of putting another file
// at the temporary's name fails the cycle and leaves the record file as it
// was.
TEST_F(HostileFolderTest, AFileSwappedInBeforeTheEncipheringIsNeverEnciphered) {
  const std::string theirs = Path("theirs");
  const std::string aside = Path("aside");
  struct Case {
    const char* name;
    std::function<void()> swap;  // run as the neighbour
    std::vector<std::string> leftBehind;
  };
  const Case cases[] = {
      {"their file renamed over ours",
       [&] {
         WriteNeighbourFile(theirs, "their bytes");
         ASSERT_EQ(::rename(theirs.c_str(), Tmp().c_str()), 0);
       },
       {}},
      {"ours moved aside, theirs put in its place",
       [&] {
         ASSERT_EQ(::rename(Tmp().c_str(), aside.c_str()), 0);
         WriteNeighbourFile(Tmp(), "their bytes");
       },
       {"aside"}},
      {"a link to ours put in its place",
       [&] {
         ASSERT_EQ(::rename(Tmp().c_str(), aside.c_str()), 0);
         ASSERT_EQ(::symlink(aside.c_str(), Tmp().c_str()), 0);
       },
       {"aside"}},
  };
  const Bytes original = ParametersPlain(1);
  for (const Case& c : cases) {
    for (const bool reading : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (reading ? " (read)" : " (write)"));
      Encipher(Cfg(), original);
      const Bytes cfgBefore = ReadBytes(Cfg());
      sink_.messages.clear();
      const CycleStep step = [&](RawFile& file, const std::string&) {
        const Bytes ours(64, 'o');
        if (Result written = file.WriteAt(0, ours); !written) return written;
        RunAsNeighbour(c.swap);
        return Result::Success();
      };
      EXPECT_FALSE(reading ? cycle_.Read(workDir(), kNames, step)
                           : cycle_.Write(workDir(), kNames, step));
      ASSERT_EQ(sink_.messages.size(), 1U);
      EXPECT_TRUE(sink_.messages[0].starts_with(kPrefix + "\r\nEl archivo temporal "))
          << sink_.messages[0];
      EXPECT_EQ(ReadBytes(Cfg()), cfgBefore);
      ExpectOnlyCfgBesides(c.leftBehind);
      for (const std::string& name : c.leftBehind) ::unlink(Path(name).c_str());
    }
  }
}

// Our file given a second name: someone else could change it through that
// one, so it is no longer ours alone to encipher.
TEST_F(HostileFolderTest, ATemporaryWithASecondNameIsNotEnciphered) {
  Encipher(Cfg(), ParametersPlain(1));
  const Bytes cfgBefore = ReadBytes(Cfg());
  EXPECT_FALSE(cycle_.Write(workDir(), kNames, [&](RawFile&, const std::string& path) {
    EXPECT_EQ(::link(path.c_str(), Path("second").c_str()), 0);
    return Result::Success();
  }));
  ASSERT_EQ(sink_.messages.size(), 1U);
  EXPECT_NE(sink_.messages[0].find("tiene más de un nombre"), std::string::npos);
  EXPECT_EQ(ReadBytes(Cfg()), cfgBefore);
}

// The swap during the library call itself, which the check before the call
// cannot see: the check after it does, and the record file is put back.
TEST_F(HostileFolderTest, ASwapDuringTheCallPutsTheRecordFileBack) {
  for (const bool cfgExisted : {true, false}) {
    SCOPED_TRACE(cfgExisted ? "record file there" : "no record file yet");
    platform::UseCipherLibraryForTesting("");
    ::unlink(Cfg().c_str());
    if (cfgExisted) Encipher(Cfg(), ParametersPlain(1));
    const std::optional<Bytes> cfgBefore =
        cfgExisted ? std::optional(ReadBytes(Cfg())) : std::nullopt;
    platform::UseCipherLibraryForTesting(FAKE_CIPHER_ENCRYPT_SWAPS_SOURCE_PATH);
    sink_.messages.clear();
    ParametersRecord record;
    EXPECT_FALSE(Save(2, record));
    ASSERT_EQ(sink_.messages.size(), 1U);
    EXPECT_NE(sink_.messages[0].find("no es el que escribió este programa"), std::string::npos)
        << sink_.messages[0];
    if (cfgExisted) {
      EXPECT_EQ(ReadBytes(Cfg()), *cfgBefore);
      ExpectOnlyCfgBesides({});
    } else {
      ExpectEntries({});
    }
  }
}

// A neighbour who keeps renaming a file of theirs over the temporary while
// the operator saves, again and again: their bytes never end up enciphered.
TEST_F(HostileFolderTest, ARacingNeighbourNeverGetsItsBytesEnciphered) {
  const Bytes initial = ParametersPlain(1);
  Encipher(Cfg(), initial);
  const std::string theirs = Path("theirs");
  const Bytes their(ParametersRecord::kSize, 'N');
  std::set<Bytes> ours{initial};
  {
    const Neighbour neighbour([&] {
      velmora::testing::WriteBytes(theirs, their);
      ::rename(theirs.c_str(), Tmp().c_str());
    });
    for (int i = 0; i < 100; ++i) {
      ParametersRecord record;
      std::copy(initial.begin(), initial.end(), record.bytes().begin());
      if (Save(i, record)) {
        ours.insert(BytesOf(record));
      } else {
        ASSERT_FALSE(sink_.messages.empty());
        EXPECT_TRUE(sink_.messages.back().starts_with(kSaveParametersPrefix));
      }
      const Bytes now = Decipher(Cfg());
      ASSERT_TRUE(ours.count(now)) << "cycle " << i << " enciphered bytes it did not write";
    }
  }
}

// The same neighbour while the operator loads: what the cycle reads and
// enciphers back is only ever what the library wrote. A file of another user
// is what tells theirs from ours, so this needs to run as root.
TEST_F(HostileFolderTest, ARacingNeighbourNeverGetsItsBytesRead) {
  if (!CanActAsNeighbour()) GTEST_SKIP() << "needs another user to act as the neighbour";
  const Bytes initial = ParametersPlain(1);
  Encipher(Cfg(), initial);
  const std::string theirs = Path("theirs");
  const Bytes their(ParametersRecord::kSize, 'N');
  {
    const Neighbour neighbour([&] {
      velmora::testing::WriteBytes(theirs, their);
      ::rename(theirs.c_str(), Tmp().c_str());
      ::usleep(100);
    });
    for (int i = 0; i < 100; ++i) {
      ParametersRecord record;
      if (store_.GetParameters(workDir(), record)) {
        ASSERT_EQ(BytesOf(record), initial) << "cycle " << i;
      }
      ASSERT_EQ(Decipher(Cfg()), initial) << "cycle " << i;
    }
  }
}

// A neighbour who keeps a link to a file of theirs at both temporary names:
// no save or load writes through it.
TEST_F(HostileFolderTest, ALinkKeptAtTheTemporaryNamesIsNeverWrittenThrough) {
  const std::string theirs = Path("theirs");
  WriteNeighbourFile(theirs, "their bytes");
  ASSERT_EQ(::chmod(theirs.c_str(), 0666), 0);
  Encipher(Cfg(), ParametersPlain(1));
  Encipher(Path("Qorconex.cfg"), ConnectionPlain(2, 1, {"TCP", "Central", "srv", "10.0.0.1", 21}));
  {
    const Neighbour neighbour([&] {
      ::symlink(theirs.c_str(), Tmp().c_str());
      ::symlink(theirs.c_str(), Path("Qorconex.tmp").c_str());
      ::usleep(20);
    });
    for (int i = 0; i < 100; ++i) {
      ParametersRecord record;
      static_cast<void>(store_.GetParameters(workDir(), record));
      static_cast<void>(Save(i, record));
      Connections connections{};
      int count = 0;
      static_cast<void>(store_.GetConfigurations(workDir(), connections, count));
      static_cast<void>(store_.SaveConfigurations(workDir(), connections, 0, {}));
    }
  }
  EXPECT_EQ(velmora::testing::ReadText(theirs), "their bytes");
  EXPECT_EQ(velmora::testing::PermissionBits(theirs), 0666U);
}

// A fifo where a file the program reads should be: every procedure returns
// at once with a failure (in a child, so that one that waits fails the test
// instead of hanging it).
TEST_F(HostileFolderTest, FifosInPlaceOfTheFilesFailAtOnce) {
  ASSERT_EQ(::mkfifo(Cfg().c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo(Path("Qorconex.cfg").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo(Path("config.ini").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo(Path("velmora.ini").c_str(), 0600), 0);
  struct Case {
    const char* name;
    std::function<bool()> run;  // true on success
  };
  const Case cases[] = {
      {"GetParameters",
       [&] {
         ParametersRecord record;
         return store_.GetParameters(workDir(), record);
       }},
      {"SaveParameters",
       [&] {
         ParametersRecord record;
         return Save(1, record);
       }},
      {"GetConfigurations",
       [&] {
         Connections connections{};
         int count = 0;
         return store_.GetConfigurations(workDir(), connections, count);
       }},
      {"SaveConfigurations",
       [&] {
         Connections connections{};
         return store_.SaveConfigurations(workDir(), connections, 0, {});
       }},
      {"GetMailUser", [&] { return !store_.GetMailUser(workDir()).empty(); }},
      {"SaveMailUser", [&] { return store_.SaveMailUser(workDir(), "eva"); }},
      {"FileKey from the settings file",
       [&] { return FileKey::FromSettingsFile(Path("velmora.ini")).valid(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<int> outcome = RunWithin(5, c.run);
    ASSERT_TRUE(outcome.has_value()) << "the procedure waited on a fifo";
    EXPECT_EQ(*outcome, 1) << "the procedure must fail";
  }
}

// SIGXFSZ kills the process at its first write past the limit. 64 bytes:
// inside the library's write of the plaintext (load) or the cycle's own
// (save); a record and a little: inside the library's write of the
// enciphered file. Afterwards at most the temporary is left, and the next
// load leaves nothing but the record file, unchanged.
TEST_F(HostileFolderTest, AKillAtAnyWriteLeavesOnlyTheTemporaryTheNextLoadRemoves) {
  const Bytes original = ParametersPlain(1);
  Encipher(Cfg(), original);
  for (const std::size_t limit : {std::size_t{64}, ParametersRecord::kSize + 8}) {
    for (const bool load : {true, false}) {
      SCOPED_TRACE(std::string(load ? "load" : "save") + ", killed past " + std::to_string(limit) +
                   " bytes");
      ASSERT_TRUE(velmora::testing::KilledWhenWritingPast(limit, [&] {
        ParametersRecord record;
        std::copy(original.begin(), original.end(), record.bytes().begin());
        static_cast<void>(load ? store_.GetParameters(workDir(), record) : Save(7, record));
      }));
      std::vector<std::string> entries = dir_.Entries();
      std::erase(entries, "Qorconf.tmp");
      EXPECT_EQ(entries, std::vector<std::string>{"Qorconf.cfg"});
      ParametersRecord record;
      ASSERT_TRUE(store_.GetParameters(workDir(), record));
      EXPECT_EQ(BytesOf(record), original);
      ExpectOnlyCfgBesides({});
    }
  }
}

}  // namespace
}  // namespace velmora::store::testing
