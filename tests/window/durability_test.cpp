// What one load and one Grabar flush to disk, and in what order. A save must
// survive a power cut once the operator is told it succeeded, and a cut at
// any moment must leave each work file old or new, never torn: each new
// content is flushed before its name is given to it, and the working folder
// is flushed once every name is in place. Nothing beyond that is flushed:
// on a busy disk each flush costs from a fraction of a millisecond to tens.

#include <gtest/gtest.h>

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include "main_window_fixture.h"
#include "platform/cipher_library.h"
#include "tests/support/file_contents.h"
#include "tests/support/fsync_log.h"
#include "window/texts.h"

namespace {

constexpr std::array<const char*, 3> kWorkFiles{"Qorconf.cfg", "Qorconex.cfg", "config.ini"};

// One fsync() as this program saw it: what was flushed, where it lies, and
// which inode each work file's name held at that moment.
struct Flush {
  bool folder = false;
  ino_t inode = 0;
  std::string path;  // of the descriptor; an unnamed file's is its folder's "/#..."
  std::array<ino_t, kWorkFiles.size()> named{};
};

std::mutex flushesMutex;
std::vector<Flush> flushes;
std::string watchedFolder;  // the working directory whose names are noted

ino_t InodeAt(const std::string& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

void NoteFlush(int fd) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) return;
  Flush flush{S_ISDIR(status.st_mode), status.st_ino, {}, {}};
  char path[PATH_MAX];
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t length = ::readlink(link.c_str(), path, sizeof path - 1);
  if (length > 0) flush.path.assign(path, static_cast<std::size_t>(length));
  const std::lock_guard<std::mutex> lock(flushesMutex);
  for (std::size_t i = 0; i < kWorkFiles.size(); ++i) {
    flush.named[i] = InodeAt(watchedFolder + "/" + kWorkFiles[i]);
  }
  flushes.push_back(std::move(flush));
}

std::vector<Flush> TakeFlushes() {
  const std::lock_guard<std::mutex> lock(flushesMutex);
  std::vector<Flush> taken;
  taken.swap(flushes);
  return taken;
}

}  // namespace

// Stands in for the C library's in this test program, the cipher library's
// calls included: noted, logged, then made.
extern "C" int fsync(int fd) {
  NoteFlush(fd);
  velmora::testing::RecordFsync(fd);
  return velmora::testing::SystemFsync(fd);
}

namespace velmora::window::testing {
namespace {

bool Inside(const std::string& path, const std::string& folder) {
  return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
         path[folder.size()] == '/';
}

// The inodes the work files' names hold now.
std::array<ino_t, kWorkFiles.size()> NamedNow(const WorkDir& dir) {
  std::array<ino_t, kWorkFiles.size()> named{};
  for (std::size_t i = 0; i < kWorkFiles.size(); ++i) named[i] = InodeAt(dir.File(kWorkFiles[i]));
  return named;
}

// The flushes of one load and of the Grabar after it, and which inode each
// work file's name holds after each.
struct LoadAndGrabar {
  std::vector<Flush> load;
  std::vector<Flush> save;
  std::array<ino_t, kWorkFiles.size()> loaded{};
  std::array<ino_t, kWorkFiles.size()> saved{};
};

class FlushTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    WriteStandard(dir);
    const std::lock_guard<std::mutex> lock(flushesMutex);
    watchedFolder = dir.path();
  }
  void TearDown() override { platform::UseCipherLibraryForTesting(""); }

  void Load() {
    Choose(dir.path());
    ASSERT_TRUE(view.messages().empty()) << view.messages().front().text;
  }
  void Grabar() {
    ASSERT_TRUE(PressGrabar());
    ASSERT_EQ(view.messages(), std::vector<ShownMessage>{Information(texts::kSaveSucceeded)});
    view.ClearMessages();
  }

  // The first Grabar of a directory also makes its backup folder; the one
  // looked at is a later one, as every save but the first is.
  void Run(LoadAndGrabar& run) {
    ASSERT_NO_FATAL_FAILURE(Load());
    ASSERT_NO_FATAL_FAILURE(Grabar());
    TakeFlushes();
    ASSERT_NO_FATAL_FAILURE(Load());
    run.load = TakeFlushes();
    run.loaded = NamedNow(dir);
    ASSERT_NO_FATAL_FAILURE(Grabar());
    run.save = TakeFlushes();
    run.saved = NamedNow(dir);
  }

  // The save's flushes in the working directory, after checking that the
  // backup's come first, all six of them: the three copies, the index, the
  // entry and its folder (their order is a test of its own).
  std::vector<Flush> WorkDirFlushesAfterTheBackup(const std::vector<Flush>& save) const {
    const auto firstInWorkDir = std::find_if(save.begin(), save.end(), [&](const Flush& flush) {
      return flush.path == dir.path() || Inside(flush.path, dir.path());
    });
    const auto backupFlushes = static_cast<std::size_t>(firstInWorkDir - save.begin());
    EXPECT_EQ(backupFlushes, 6U);
    for (std::size_t i = 0; i < backupFlushes; ++i) {
      EXPECT_TRUE(Inside(save[i].path, dataHome.path())) << save[i].path;
    }
    const std::vector<Flush> work(firstInWorkDir, save.end());
    for (const Flush& flush : work) {
      EXPECT_TRUE(flush.path == dir.path() || Inside(flush.path, dir.path())) << flush.path;
    }
    return work;
  }

  // The folder once, last, with every saved name in place.
  void ExpectTheFolderFlushedOnceLast(const std::vector<Flush>& work,
                                      const std::array<ino_t, kWorkFiles.size()>& saved) const {
    ASSERT_FALSE(work.empty());
    EXPECT_TRUE(work.back().folder);
    EXPECT_EQ(work.back().inode, InodeAt(dir.path()));
    EXPECT_EQ(work.back().named, saved);
    EXPECT_EQ(
        std::count_if(work.begin(), work.end(), [](const Flush& flush) { return flush.folder; }),
        1);
  }
};

std::vector<Flush> FlushesOf(const std::vector<Flush>& log, ino_t inode) {
  std::vector<Flush> of;
  std::copy_if(log.begin(), log.end(), std::back_inserter(of),
               [&](const Flush& flush) { return !flush.folder && flush.inode == inode; });
  return of;
}

TEST_F(FlushTest, WithOurLibraryEachNewFileIsFlushedBeforeItsNameAndTheFolderOnce) {
  LoadAndGrabar run;
  ASSERT_NO_FATAL_FAILURE(Run(run));

  // The load: the two re-enciphered files, each before its name, no folder.
  // The plaintext temporaries, deleted before the load ends, are not flushed.
  ASSERT_EQ(run.load.size(), 2U);
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(kWorkFiles[i]);
    EXPECT_FALSE(run.load[i].folder);
    EXPECT_EQ(run.load[i].inode, run.loaded[i]) << "the file the load leaves is the one flushed";
    EXPECT_NE(run.load[i].named[i], run.loaded[i]) << "its content is on disk before its name";
  }

  // Grabar: each new file's content is flushed before its name is given to
  // it; the library's flush is not taken on trust, so each enciphered file is
  // flushed once more after the call, under its name (with little left to
  // write by then).
  const std::vector<Flush> work = WorkDirFlushesAfterTheBackup(run.save);
  ASSERT_EQ(work.size(), 6U);
  for (std::size_t i = 0; i < kWorkFiles.size(); ++i) {
    SCOPED_TRACE(kWorkFiles[i]);
    const std::vector<Flush> flushed = FlushesOf(work, run.saved[i]);
    ASSERT_EQ(flushed.size(), i < 2 ? 2U : 1U);
    EXPECT_NE(flushed[0].named[i], run.saved[i]) << "first before it has the name";
    if (i < 2) {
      EXPECT_EQ(flushed[1].named[i], run.saved[i]) << "then under the name";
    }
  }
  ExpectTheFolderFlushedOnceLast(work, run.saved);
}

// The QOR system's own library may flush nothing: the save is durable all
// the same, by the program's own flushes, and the load flushes nothing.
TEST_F(FlushTest, WithALibraryThatFlushesNothingTheSaveIsFlushedAllTheSame) {
  // Enciphered by copying from now on: the files hold the plain records.
  platform::UseCipherLibraryForTesting(FAKE_CIPHER_COPIES_UNFLUSHED_PATH);
  velmora::testing::WriteText(dir.File("Qorconf.cfg"), ParametersPlain(kStandardParameters));
  velmora::testing::WriteText(dir.File("Qorconex.cfg"), ConnectionsPlain(kStandardConnections));
  LoadAndGrabar run;
  ASSERT_NO_FATAL_FAILURE(Run(run));

  EXPECT_TRUE(run.load.empty());
  const std::vector<Flush> work = WorkDirFlushesAfterTheBackup(run.save);
  ASSERT_EQ(work.size(), 4U);
  for (std::size_t i = 0; i < kWorkFiles.size(); ++i) {
    SCOPED_TRACE(kWorkFiles[i]);
    const std::vector<Flush> flushed = FlushesOf(work, run.saved[i]);
    ASSERT_EQ(flushed.size(), 1U);
    // The library wrote the enciphered files in place; config.ini is ours,
    // flushed before its name.
    if (i < 2) {
      EXPECT_EQ(flushed[0].named[i], run.saved[i]);
    } else {
      EXPECT_NE(flushed[0].named[i], run.saved[i]);
    }
  }
  ExpectTheFolderFlushedOnceLast(work, run.saved);
}

}  // namespace
}  // namespace velmora::window::testing
