#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/profile.h"
#include "store/work_files.h"
#include "tests/store/store_fixture.h"
#include "tests/support/file_contents.h"
#include "tests/support/profile_layout.h"

namespace velmora::store::testing {
namespace {

using velmora::testing::ReadText;
using velmora::testing::WriteText;

class MailUserTest : public StoreTest {
 protected:
  std::string Ini() const { return Path("config.ini"); }
};

TEST_F(MailUserTest, GetMailUserReadsTrimsAndConverts) {
  struct Case {
    const char* name;
    std::string file;
    std::string user;
  };
  const std::string value300 = std::string(250, 'a') + "    " + std::string(46, 'b');
  const Case cases[] = {
      {"plain", "[Config]\r\nusuario=jperez\r\n", "jperez"},
      {"spaces around", "[Config]\nusuario=   jperez   \n", "jperez"},
      {"quoted spaces are trimmed too", "[Config]\nusuario=\"  jperez  \"\n", "jperez"},
      {"lower-case section, capital key", "[config]\nUsuario=x\n", "x"},
      {"key only in another section", "[Otra]\nusuario=x\n", ""},
      {"no section", "usuario=x\n", ""},
      {"empty value", "[Config]\nusuario=\n", ""},
      {"300 characters: the first 254, then trimmed", "[Config]\nusuario=" + value300 + "\n",
       std::string(250, 'a')},
      {"Windows-1252 bytes become UTF-8",
       "[Config]\nusuario=Pe\xF1"
       "a\x80\n",
       "Peña€"},
      {"byte-order mark", "\xEF\xBB\xBF[Config]\nusuario=x\n", "x"},
      {"odd lines around", "garbage\n[Config\n[Config]\n=\nnada\nusuario=x\n", "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteText(Ini(), c.file);
    EXPECT_EQ(store_.GetMailUser(workDir()), c.user);
    EXPECT_EQ(ReadText(Ini()), c.file) << "reading changes nothing";
  }
  EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(MailUserTest, NoConfigIniGivesEmptyTextAndCreatesNothing) {
  EXPECT_EQ(store_.GetMailUser(workDir()), "");
  EXPECT_EQ(store_.GetMailUser(Path("missing")), "");
  ExpectEntries({});
  EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(MailUserTest, SaveMailUserChangesOnlyItsValue) {
  WriteText(Ini(), "; QOR\r\n[Red]\r\nusuario=otro\r\n\r\n[Config]\r\nusuario=viejo\r\nx=1\r\n");
  EXPECT_TRUE(store_.SaveMailUser(workDir(), "Peña"));
#ifdef _WIN32
  // The system's call decides the layout; the lines are what must match.
  EXPECT_EQ(velmora::testing::ProfileLayout(ReadText(Ini())),
            "; QOR\r\n[Red]\r\nusuario=otro\r\n[Config]\r\nusuario=Pe\xF1"
            "a\r\nx=1\r\n");
#else
  EXPECT_EQ(ReadText(Ini()),
            "; QOR\r\n[Red]\r\nusuario=otro\r\n\r\n[Config]\r\nusuario=Pe\xF1"
            "a\r\nx=1\r\n");
#endif
  EXPECT_EQ(store_.GetMailUser(workDir()), "Peña");
  EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(MailUserTest, SaveMailUserCreatesTheFile) {
  EXPECT_TRUE(store_.SaveMailUser(workDir(), "jperez"));
#ifdef _WIN32
  EXPECT_EQ(ReadText(Ini()), "[Config]\r\nusuario=jperez\r\n");
#else
  EXPECT_EQ(ReadText(Ini()), "[Config]\nusuario=jperez\n");
#endif
  ExpectEntries({"config.ini"});
}

TEST_F(MailUserTest, SavedValuesReadBack) {
  const std::string values[] = {"jperez", std::string(254, 'z'), "Núñez€", "a b"};
  for (const std::string& value : values) {
    SCOPED_TRACE(value);
    ASSERT_TRUE(store_.SaveMailUser(workDir(), value));
    EXPECT_EQ(store_.GetMailUser(workDir()), value);
  }
  ASSERT_TRUE(store_.SaveMailUser(workDir(), "Ωmega"));
  EXPECT_EQ(store_.GetMailUser(workDir()), "?mega") << "what the code page lacks is stored as ?";
}

// The failure goes through the sink, as the record procedures' do.
TEST_F(MailUserTest, SaveMailUserShowsAFailedWrite) {
  WriteText(Path("file"), "x");
  EXPECT_FALSE(store_.SaveMailUser(Path("missing"), "jperez"));
  EXPECT_FALSE(store_.SaveMailUser(Path("file"), "jperez"));
  ExpectEntries({"file"});
  EXPECT_EQ(sink_.messages, (std::vector<std::string>{
                                std::string(kSaveMailUserPrefix) + "\r\nNo se pudo escribir «" +
                                    Path("missing") + kPathSeparator + "config.ini».",
                                std::string(kSaveMailUserPrefix) + "\r\nNo se pudo escribir «" +
                                    Path("file") + kPathSeparator + "config.ini».",
                            }));
}

// What tells a file unchanged without opening it (a FIFO would block).
#ifndef _WIN32
struct Identity {
  ino_t inode;
  mode_t mode;
  off_t size;
  std::int64_t modifiedNs;
  bool operator==(const Identity&) const = default;
};

Identity IdentityOf(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(::lstat(path.c_str(), &status), 0);
  return Identity{status.st_ino, status.st_mode, status.st_size,
                  status.st_mtim.tv_sec * 1000000000LL + status.st_mtim.tv_nsec};
}
#else
// Windows: by kind, size and time of the last write (a replacement is a new
// file, written now).
struct Identity {
  std::filesystem::file_type type;
  std::uintmax_t size;
  std::filesystem::file_time_type modified;
  bool operator==(const Identity&) const = default;
};

Identity IdentityOf(const std::string& path) {
  const std::filesystem::path file(std::u8string(path.begin(), path.end()));
  const std::filesystem::file_type type = std::filesystem::symlink_status(file).type();
  return Identity{
      type, type == std::filesystem::file_type::regular ? std::filesystem::file_size(file) : 0,
      std::filesystem::last_write_time(file)};
}
#endif

// A config.ini that is too large or no regular file: no user shown (and no
// message), and a save refuses it with the MailQOR failure, leaving it whole.
TEST_F(MailUserTest, AnUnreadableConfigIniShowsNoUserAndIsNotWritten) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
  };
  const Case cases[] = {
      {"above the size limit",
       [](const std::string& path) {
         WriteText(path, "[Config]\r\nusuario=jperez\r\n" +
                             std::string(platform::kProfileSizeLimit, ';'));
       }},
#ifndef _WIN32
      {"a FIFO", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
#endif
      {"a folder",
       [](const std::string& path) {
         ASSERT_TRUE(std::filesystem::create_directory(
             std::filesystem::path(std::u8string(path.begin(), path.end()))));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    velmora::testing::ScratchDirectory dir;
    const std::string ini = dir.File("config.ini");
    c.make(ini);
    RecordingSink sink;
    WorkStore store(FileKey::FromText(kKey), sink);
    EXPECT_EQ(store.GetMailUser(dir.path()), "");
    EXPECT_TRUE(sink.messages.empty());
    const Identity before = IdentityOf(ini);

    EXPECT_FALSE(store.SaveMailUser(dir.path(), "otro"));
    EXPECT_EQ(sink.messages, std::vector<std::string>{std::string(kSaveMailUserPrefix) +
                                                      "\r\nNo se pudo escribir «" + dir.path() +
                                                      kPathSeparator + "config.ini»."});
    EXPECT_EQ(IdentityOf(ini), before) << "config.ini replaced or changed";
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"config.ini"});
  }
}

TEST_F(MailUserTest, NeedsNoCipherKey) {
  RecordingSink sink;
  WorkStore store(FileKey::FromText(""), sink);
  EXPECT_TRUE(store.SaveMailUser(workDir(), "jperez"));
  EXPECT_EQ(store.GetMailUser(workDir()), "jperez");
  EXPECT_TRUE(sink.messages.empty());
}

}  // namespace
}  // namespace velmora::store::testing
