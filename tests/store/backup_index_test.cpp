// copia.txt, the index of a backup entry: what is written reads back the
// same, the text stays the one earlier versions wrote and read, and what is
// not an index is refused rather than half read.

#include "store/backup_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora::store {
namespace {

const std::string kDigestA(64, 'a');
const std::string kDigestB = "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";

BackupIndex Index(std::string workDir, std::string restoring,
                  std::array<BackupIndexFile, kWorkFileCount> files) {
  return BackupIndex{std::move(workDir), std::move(restoring), std::move(files)};
}

struct RoundTripCase {
  const char* name;
  BackupIndex index;
};

class BackupIndexRoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(BackupIndexRoundTripTest, ReadsBackWhatWasWritten) {
  const BackupIndex& written = GetParam().index;
  BackupIndex read;
  ASSERT_TRUE(ParseBackupIndex(BackupIndexText(written), read)) << BackupIndexText(written);
  EXPECT_EQ(read, written) << BackupIndexText(written);
}

INSTANTIATE_TEST_SUITE_P(
    Indexes, BackupIndexRoundTripTest,
    ::testing::Values(
        RoundTripCase{"AllThree", Index("/home/ana/qor", "",
                                        {BackupIndexFile{true, 0600, 1234, kDigestA},
                                         BackupIndexFile{true, 0640, 77, kDigestB},
                                         BackupIndexFile{true, 0644, 9, kDigestA}})},
        RoundTripCase{"NoneButTheLast", Index("/srv/qor", "",
                                              {BackupIndexFile{}, BackupIndexFile{},
                                               BackupIndexFile{true, 0600, 0, kDigestB}})},
        // Every permission bit, set-uid and sticky included, and the largest size.
        RoundTripCase{"ExtremeBitsAndSize",
                      Index("/q", "",
                            {BackupIndexFile{true, 07777, 18446744073709551615ULL, kDigestB},
                             BackupIndexFile{true, 0, 1, kDigestA}, BackupIndexFile{}})},
        RoundTripCase{"MadeByARestore", Index("/home/ana/qor", "2026-12-30T064339.123456Z-2",
                                              {BackupIndexFile{true, 0600, 5, kDigestA},
                                               BackupIndexFile{}, BackupIndexFile{}})},
        // A path is written as it is: blanks, "=", UTF-8 and a drive letter.
        RoundTripCase{"PathWithBlanksAndAccents",
                      Index("C:\\Usuarios\\José Peña\\qor = prueba", "",
                            {BackupIndexFile{true, 0600, 3, kDigestB}, BackupIndexFile{},
                             BackupIndexFile{true, 0600, 4, kDigestA}})}),
    [](const ::testing::TestParamInfo<RoundTripCase>& param) { return param.param.name; });

// Entries written by earlier versions must still be read, and restored, as
// they were: the text is pinned byte for byte in both directions.
TEST(BackupIndexTest, TextIsTheOneEarlierVersionsWrote) {
  const std::string text =
      "copia de Velmora\n"
      "ruta=/home/ana/qor\n"
      "antes-de-restaurar=2026-12-30T064339.123456Z\n"
      "Qorconf.cfg=0600 1234 " +
      kDigestB +
      "\n"
      "Qorconex.cfg=falta\n"
      "config.ini=0644 0 " +
      kDigestA + "\n";
  const BackupIndex index = Index("/home/ana/qor", "2026-12-30T064339.123456Z",
                                  {BackupIndexFile{true, 0600, 1234, kDigestB}, BackupIndexFile{},
                                   BackupIndexFile{true, 0644, 0, kDigestA}});
  EXPECT_EQ(BackupIndexText(index), text);
  BackupIndex read;
  ASSERT_TRUE(ParseBackupIndex(text, read));
  EXPECT_EQ(read, index);
}

TEST(BackupIndexTest, ReadsAnIndexWithoutTheOptionalLines) {
  // No path line (not needed to restore) and no restore line (a save's copy).
  const std::string text = "copia de Velmora\nQorconf.cfg=0600 3 " + kDigestA +
                           "\nQorconex.cfg=falta\nconfig.ini=falta\n";
  BackupIndex read;
  read.workDir = "stale";
  read.restoring = "stale";
  ASSERT_TRUE(ParseBackupIndex(text, read));
  EXPECT_EQ(read, Index("", "",
                        {BackupIndexFile{true, 0600, 3, kDigestA}, BackupIndexFile{},
                         BackupIndexFile{}}));
}

// The restore line is shown in the listing: what is not an entry's name is
// shown as "?", never as the text someone put there.
TEST(BackupIndexTest, ARestoreLineThatNamesNoEntryReadsAsQuestionMark) {
  for (const char* value : {"../../etc", "2026-12-30T064339.123456Z\x1b[2J", "x", ""}) {
    const std::string text = std::string("copia de Velmora\nruta=/q\nantes-de-restaurar=") + value +
                             "\nQorconf.cfg=falta\nQorconex.cfg=falta\nconfig.ini=falta\n";
    BackupIndex read;
    ASSERT_TRUE(ParseBackupIndex(text, read)) << value;
    EXPECT_EQ(read.restoring, "?") << value;
  }
}

TEST(BackupIndexTest, RefusesWhatIsNotAnIndex) {
  const std::string files = "Qorconf.cfg=falta\nQorconex.cfg=falta\nconfig.ini=falta\n";
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"empty", ""},
      {"no heading", "ruta=/q\n" + files},
      {"heading in other case", "Copia de Velmora\nruta=/q\n" + files},
      {"a file without its line",
       "copia de Velmora\nruta=/q\nQorconf.cfg=falta\nconfig.ini=falta\n"},
      {"short digest",
       "copia de Velmora\nQorconf.cfg=0600 3 abc\nQorconex.cfg=falta\n"
       "config.ini=falta\n"},
      {"no size", "copia de Velmora\nQorconf.cfg=0600 " + kDigestA +
                      "\nQorconex.cfg=falta\nconfig.ini=falta\n"},
      {"bits not octal", "copia de Velmora\nQorconf.cfg=rw 3 " + kDigestA +
                             "\nQorconex.cfg=falta\nconfig.ini=falta\n"},
      {"empty value", "copia de Velmora\nQorconf.cfg=\nQorconex.cfg=falta\nconfig.ini=falta\n"},
  };
  for (const auto& [name, text] : cases) {
    BackupIndex read;
    read.workDir = "untouched";
    EXPECT_FALSE(ParseBackupIndex(text, read)) << name;
    EXPECT_EQ(read.workDir, "untouched") << name << ": a refused index changed the result";
  }
}

}  // namespace
}  // namespace velmora::store
