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

#include <fcntl.h>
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
#include "tests/support/scoped_environment.h"
#include "tests/support/scratch_directory.h"

namespace velmora::store::testing {
namespace {

using platform::RawFile;
using platform::Result;
using velmora::testing::CanActAsNeighbour;
using velmora::testing::Neighbour;
using velmora::testing::ReadBytes;
using velmora::testing::ReadText;
using velmora::testing::RunAsNeighbour;
using velmora::testing::RunWithin;
using velmora::testing::WriteNeighbourFile;
using velmora::testing::WriteText;

constexpr WorkFileNames kNames{"Qorconf.cfg", "Qorconf.tmp"};
const std::string kPrefix = "prefijo de prueba ";

Bytes BytesOf(const ParametersRecord& record) {
  return Bytes(record.bytes().begin(), record.bytes().end());
}

// One of the libraries that forward to the stand-in (see forwarding_cipher.cpp).
std::string ForwardingCipher(const std::string& behaviour) {
  return std::string(FORWARDING_CIPHER_DIR) + "/forwarding_cipher_" + behaviour +
         FORWARDING_CIPHER_SUFFIX;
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
// cannot see: the library enciphers the neighbour's bytes, the record file
// then does not decipher back to what was written, and it is put back.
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
    EXPECT_NE(sink_.messages[0].find("no quedó con la forma cifrada"), std::string::npos)
        << sink_.messages[0];
    if (cfgExisted) {
      EXPECT_EQ(ReadBytes(Cfg()), *cfgBefore);
      ExpectOnlyCfgBesides({});
    } else {
      ExpectEntries({});
    }
  }
}

// A link at the record file to a private file of the operator's, then a swap
// of the temporary at the call, which the cycle detects and answers by
// putting the record file back: what it puts back must never be the linked
// file's bytes, wherever in the cycle the link appeared.
TEST_F(HostileFolderTest, APutBackNeverCopiesAFileALinkAtTheRecordFileLeadsTo) {
  const velmora::testing::ScratchDirectory home;
  const std::string secret = home.File("velmora.ini");
  const Bytes secretBytes{'F', 'i', 'l', 'e', 'K', 'e', 'y', '=', 'S', 'e', 'c', 'r', 'e', 't'};
  velmora::testing::WriteBytes(secret, secretBytes);
  ASSERT_EQ(::chmod(secret.c_str(), 0600), 0);
  const auto expectSecretNotCopied = [&] {
    struct stat status {};
    ASSERT_EQ(::lstat(Cfg().c_str(), &status), 0);
    if (S_ISREG(status.st_mode)) {
      EXPECT_NE(ReadBytes(Cfg()), secretBytes) << "the linked file was copied in";
    }
    EXPECT_EQ(ReadBytes(secret), secretBytes);
    struct stat secretStatus {};
    ASSERT_EQ(::stat(secret.c_str(), &secretStatus), 0);
    EXPECT_EQ(secretStatus.st_mode & 07777, 0600U);
  };
  platform::UseCipherLibraryForTesting(ForwardingCipher("neighbour_at_call"));

  {
    SCOPED_TRACE("link made before the save (just after the change check)");
    Encipher(Cfg(), ParametersPlain(1));
    RunAsNeighbour([&] {
      ASSERT_EQ(::unlink(Cfg().c_str()), 0);
      ASSERT_EQ(::symlink(secret.c_str(), Cfg().c_str()), 0);
    });
    sink_.messages.clear();
    ParametersRecord record;
    EXPECT_FALSE(Save(1, record));
    ASSERT_EQ(sink_.messages.size(), 1U);
    EXPECT_NE(sink_.messages[0].find("es un enlace simbólico"), std::string::npos)
        << sink_.messages[0];
    expectSecretNotCopied();
    ExpectOnlyCfgBesides({});
    ::unlink(Cfg().c_str());
  }
  {
    SCOPED_TRACE("link made at the call");
    Encipher(Cfg(), ParametersPlain(1));
    const Bytes cfgBefore = ReadBytes(Cfg());
    const velmora::testing::ScopedEnvironment linkTo("FORWARDING_CIPHER_LINK_TO", secret);
    sink_.messages.clear();
    ParametersRecord record;
    EXPECT_FALSE(Save(2, record));
    ASSERT_EQ(sink_.messages.size(), 1U);
    EXPECT_NE(sink_.messages[0].find("no quedó con la forma cifrada"), std::string::npos)
        << sink_.messages[0];
    expectSecretNotCopied();
    EXPECT_EQ(ReadBytes(Cfg()), cfgBefore) << "put back from the bytes the cycle held";
    ExpectOnlyCfgBesides({});
  }
}

// The check deciphers into a new temporary: a neighbour who moved the
// cycle's own temporary aside for the encipherment (putting theirs there)
// and moves it back over the check's cannot pass it off as the check.
TEST_F(HostileFolderTest, TheCyclesOwnTemporaryPutBackIsNoCheck) {
  Encipher(Cfg(), ParametersPlain(1));
  const Bytes cfgBefore = ReadBytes(Cfg());
  platform::UseCipherLibraryForTesting(ForwardingCipher("neighbour_puts_ours_back"));
  ParametersRecord record;
  EXPECT_FALSE(Save(1, record));
  ASSERT_EQ(sink_.messages.size(), 1U);
  EXPECT_NE(sink_.messages[0].find("no uno nuevo"), std::string::npos) << sink_.messages[0];
  EXPECT_EQ(ReadBytes(Cfg()), cfgBefore);
  ExpectOnlyCfgBesides({});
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

// config.ini is rewritten whole from its old content. A neighbour who puts a
// link (or a second name) of a private file of the operator's at its name
// must never get that file's content copied into a new config.ini they can
// read: the save refuses, says why, and leaves both as they were.
class ConfigIniLinkTest : public HostileFolderTest {
 protected:
  // The operator's settings file, owner-only, outside the working directory.
  void SetUp() override {
    HostileFolderTest::SetUp();
    WriteText(secret_, kSecretText);
    ASSERT_EQ(::chmod(secret_.c_str(), 0600), 0);
  }

  // No regular file of the working directory holds the secret.
  void ExpectSecretNowhere() const {
    // The neighbour may put a link at a name meanwhile: never read through it.
    for (const std::string& name : dir_.Entries()) {
      const int fd = ::open(Path(name).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
      if (fd < 0) continue;
      struct stat status {};
      char bytes[512] = {};
      ssize_t got = 0;
      if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
          status.st_ino != InodeOf(secret_)) {
        got = ::read(fd, bytes, sizeof bytes - 1);
      }
      ::close(fd);
      EXPECT_TRUE(got <= 0 || std::string(bytes).find("FileKey") == std::string::npos) << name;
    }
  }

  static ino_t InodeOf(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
  }

  static constexpr const char* kSecretText =
      "[Cipher]\nFileKey=clave-del-operador\n[Config]\nusuario=operador\n";
  velmora::testing::ScratchDirectory home_;
  const std::string secret_ = home_.File("velmora.ini");
};

TEST_F(ConfigIniLinkTest, ALinkOrASecondNameIsRefusedAndLeftAsItWas) {
  struct Case {
    const char* name;
    std::function<void()> plant;
    const char* why;
  };
  const Case cases[] = {
      {"a neighbour's symbolic link",
       [&] {
         RunAsNeighbour(
             [&] { ASSERT_EQ(::symlink(secret_.c_str(), Path("config.ini").c_str()), 0); });
       },
       "es un enlace simbólico"},
      {"a dangling link",
       [&] { ASSERT_EQ(::symlink(Path("nada").c_str(), Path("config.ini").c_str()), 0); },
       "es un enlace simbólico"},
      // Made by the test itself: a kernel that protects hard links stops a
      // neighbour, one that does not lets them.
      {"a second name of the file",
       [&] { ASSERT_EQ(::link(secret_.c_str(), Path("config.ini").c_str()), 0); },
       "tiene más de un nombre"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sink_.messages.clear();
    c.plant();
    struct stat before {};
    ASSERT_EQ(::lstat(Path("config.ini").c_str(), &before), 0);

    EXPECT_FALSE(store_.SaveMailUser(workDir(), "intruso"));
    ASSERT_EQ(sink_.messages.size(), 1U);
    EXPECT_NE(sink_.messages[0].find(c.why), std::string::npos) << sink_.messages[0];
    struct stat after {};
    ASSERT_EQ(::lstat(Path("config.ini").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "config.ini was replaced";
    EXPECT_EQ(ReadText(secret_), kSecretText);
    EXPECT_EQ(velmora::testing::PermissionBits(secret_), 0600U);
    ExpectSecretNowhere();
    ExpectEntries({"config.ini"});
    ASSERT_EQ(::unlink(Path("config.ini").c_str()), 0);
  }
}

// The bits of the new file: a file of the operator's keeps its own
// permission bits (never set-uid and the like); a file someone else put
// there lends none, and the new one gets what any new file gets.
TEST_F(ConfigIniLinkTest, TheNewFileTakesOnlyTheBitsOfTheOperatorsOwnFile) {
  if (!CanActAsNeighbour()) GTEST_SKIP() << "needs another user to act as the neighbour";
  const mode_t savedMask = ::umask(022);
  struct Case {
    const char* name;
    bool theirs;
    mode_t bits;
    unsigned expected;
  };
  const Case cases[] = {
      {"the operator's, 0640", false, 0640, 0640},
      {"the operator's, set-uid and world-writable", false, 04666, 0666},
      {"the neighbour's, 0666", true, 0666, 0644},
      {"the neighbour's, 0600", true, 0600, 0644},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.theirs) {
      WriteNeighbourFile(Path("config.ini"), "[Config]\nusuario=suyo\n");
    } else {
      WriteText(Path("config.ini"), "[Config]\nusuario=mio\n");
    }
    ASSERT_EQ(::chmod(Path("config.ini").c_str(), c.bits), 0);
    EXPECT_TRUE(store_.SaveMailUser(workDir(), "operador"));
    EXPECT_EQ(store_.GetMailUser(workDir()), "operador");
    struct stat status {};
    ASSERT_EQ(::lstat(Path("config.ini").c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, ::geteuid());
    EXPECT_EQ(status.st_mode & 07777, c.expected);
    ASSERT_EQ(::unlink(Path("config.ini").c_str()), 0);
  }
  ::umask(savedMask);
}

// A neighbour who keeps turning config.ini into a link to the operator's
// file and back into a world-writable file of theirs while the operator
// saves: no save ever copies the operator's file, and no file the saves
// leave is wider than a new file of the operator's.
TEST_F(ConfigIniLinkTest, ARacingNeighbourNeverGetsTheOperatorsFileCopied) {
  const mode_t savedMask = ::umask(022);
  WriteText(Path("config.ini"), "[Config]\nusuario=ana\n");
  const std::string link = Path("enlace");
  const std::string theirs = Path("suyo");
  const std::string leaked = Path("filtrado");
  {
    const Neighbour neighbour([&] {
      ::symlink(secret_.c_str(), link.c_str());
      ::rename(link.c_str(), Path("config.ini").c_str());
      // What the neighbour can read of a config.ini a save made meanwhile.
      for (int look = 0; look < 20; ++look) {
        const int fd = ::open(Path("config.ini").c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        char bytes[256] = {};
        const ssize_t got = ::read(fd, bytes, sizeof bytes - 1);
        ::close(fd);
        if (got > 0 && std::string(bytes).find("FileKey") != std::string::npos) {
          velmora::testing::WriteText(leaked, "leído por el vecino");
        }
      }
      velmora::testing::WriteText(theirs, "[Config]\nusuario=suyo\n");
      ::chmod(theirs.c_str(), 0666);
      ::rename(theirs.c_str(), Path("config.ini").c_str());
      ::usleep(20);
    });
    for (int i = 0; i < 500; ++i) {
      static_cast<void>(store_.SaveMailUser(workDir(), "operador" + std::to_string(i)));
      struct stat status {};
      if (::lstat(Path("config.ini").c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
          status.st_uid == ::geteuid() && CanActAsNeighbour()) {
        ASSERT_EQ(status.st_mode & 07777, 0644U) << "save " << i;
      }
      ASSERT_NO_FATAL_FAILURE(ExpectSecretNowhere()) << "save " << i;
      ASSERT_FALSE(HasFailure()) << "save " << i;
    }
  }
  ::umask(savedMask);
  EXPECT_FALSE(velmora::testing::Exists(leaked)) << "the neighbour read the operator's file";
  EXPECT_EQ(ReadText(secret_), kSecretText);
  EXPECT_EQ(velmora::testing::PermissionBits(secret_), 0600U);
}

}  // namespace
}  // namespace velmora::store::testing
