/*
 * Checks an INI reader and writer, ProfileRead and ProfileWrite, through real files in a scratch
 * folder. Table-driven tests write a file's bytes, make one call and compare the value returned or
 * the bytes left behind. The tables fix how lines, blanks, quotes, NULs and text encodings are
 * treated; later tests cover the size limit, links, pipes, permissions, bad paths and line breaks
 * in arguments. Where the platform is Windows the calls are the system's own, so the byte-exact
 * tables are compiled only elsewhere, and the shared write table compares layouts there instead.
 */
#include "platform/profile.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/file_contents.h"
#include "tests/support/file_security.h"
#include "tests/support/profile_layout.h"
#include "tests/support/scratch_directory.h"
#ifdef _WIN32
#include "tests/support/waiting_pipe.h"
#endif

namespace velmora::platform {
namespace {

using namespace std::string_literals;
using velmora::testing::ReadText;
using velmora::testing::ScratchDirectory;
using velmora::testing::WriteText;

// One lookup and its answer. The tests that use it pass "def" as the default, so an expected "def"
// means the entry was not found, while an expected empty string means it was found with nothing in
// it.
struct ReadCase {
  const char* name;
  std::string file;
  std::string section;
  std::string key;
  // Counts the terminating NUL of the Windows call, so at most size - 1 bytes come back: 255 gives
  // up to 254, and 1 gives none.
  std::size_t size;
  std::string expected;
};

// These rows hold for both the system's calls and our own, so they run on every platform. They fix
// the order of the trimming: blanks around the value go first, then one matching pair of quotes.
// With " j p " in quotes the inner blanks therefore survive, and a doubled pair around x leaves
// one pair in the result.
TEST(ProfileReadTest, FindsValuesTheWayTheProfileCallsDo) {
  // Longer than any size in the table allows, so the cut shows: with size 255, 300 bytes come back
  // as 254.
  const std::string value300(300, 'v');
  const ReadCase cases[] = {
      {"plain entry", "[Config]\nusuario=jperez\n", "Config", "usuario", 255, "jperez"},
      {"blanks around value dropped", "[Config]\nusuario = \t jperez  \t\n", "Config", "usuario",
       255, "jperez"},
      {"one pair of double quotes dropped", "[Config]\nusuario=\" j p \"\n", "Config", "usuario",
       255, " j p "},
      {"one pair of single quotes dropped", "[Config]\nusuario='x'\n", "Config", "usuario", 255,
       "x"},
      {"only one pair of quotes dropped", "[Config]\nusuario=\"\"x\"\"\n", "Config", "usuario", 255,
       "\"x\""},
      {"unmatched quote kept", "[Config]\nusuario=\"x\n", "Config", "usuario", 255, "\"x"},
      {"section and key match without regard to case", "[config]\nUSUARIO=a\n", "Config", "usuario",
       255, "a"},
      {"blanks around key and section name", "[ Config ]\n  usuario  =a\n", "Config", "usuario",
       255, "a"},
      {"first of two keys wins", "[Config]\nusuario=first\nusuario=second\n", "Config", "usuario",
       255, "first"},
      {"first of two sections wins", "[Config]\nusuario=first\n[Config]\nusuario=second\n",
       "Config", "usuario", 255, "first"},
      {"key only in another section", "[Otra]\nusuario=x\n[Config]\nclave=y\n", "Config", "usuario",
       255, "def"},
      {"key before any section", "usuario=x\n[Config]\n", "Config", "usuario", 255, "def"},
      {"comment line is no entry", "[Config]\n;usuario=x\n  ; usuario=y\nusuario=z\n", "Config",
       "usuario", 255, "z"},
      {"CR LF line ends", "[Config]\r\nusuario=jperez\r\nx=1\r\n", "Config", "usuario", 255,
       "jperez"},
      {"no final line break", "[Config]\nusuario=jperez", "Config", "usuario", 255, "jperez"},
      {"byte-order mark before the first section", "\xEF\xBB\xBF[Config]\nusuario=a\n", "Config",
       "usuario", 255, "a"},
      {"a bracket left open starts no section", "[Config]\n[Otra\nusuario=a\n", "Config", "usuario",
       255, "a"},
      {"text after the closing bracket is ignored", "[Config] ; main\nusuario=a\n", "Config",
       "usuario", 255, "a"},
      {"odd lines before the key", "[Config]\ngarbage line\n=nokey\nusuario=a\n", "Config",
       "usuario", 255, "a"},
      {"equals sign inside the value", "[Config]\nusuario=a=b\n", "Config", "usuario", 255, "a=b"},
      {"semicolon inside the value is no comment", "[Config]\nusuario=a;b\n", "Config", "usuario",
       255, "a;b"},
      {"empty value is not the default", "[Config]\nusuario=\n", "Config", "usuario", 255, ""},
      {"value cut at size - 1", "[Config]\nusuario=" + value300 + "\n", "Config", "usuario", 255,
       std::string(254, 'v')},
      {"size 1 leaves room for nothing", "[Config]\nusuario=abc\n", "Config", "usuario", 1, ""},
      {"8-bit bytes come back as they are",
       "[Config]\nusuario=Pe\xF1"
       "a\n",
       "Config", "usuario", 255,
       "Pe\xF1"
       "a"},
      {"empty file", "", "Config", "usuario", 255, "def"},
  };
  // A fresh folder for each row keeps one row's file from being read by the next. The trace gives
  // the row's name when a check fails.
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    const std::string path = dir.File("config.ini");
    WriteText(path, c.file);
    EXPECT_EQ(ProfileRead(c.section, c.key, "def", c.size, path), c.expected);
  }
}

// The default obeys the same limit as a value found in the file: with size 4 only three bytes fit,
// so "default" comes back as "def".
TEST(ProfileReadTest, MissingOrUnreadableFileGivesTheDefaultCut) {
  ScratchDirectory dir;
  EXPECT_EQ(ProfileRead("Config", "usuario", "default", 255, dir.File("none.ini")), "default");
  EXPECT_EQ(ProfileRead("Config", "usuario", "default", 4, dir.File("none.ini")), "def");
  // A folder in place of the file.
  EXPECT_EQ(ProfileRead("Config", "usuario", "default", 255, dir.path()), "default");
  // A lookup in a file that does not exist must not create it, nor leave anything else in the
  // folder.
  EXPECT_EQ(dir.Entries().size(), 0U);
}

// One write of the value to the key usuario in the section Config, with the whole file before and
// after it. The section and key are fixed in the loops, so a row about names varies how the file
// spells them.
struct WriteCase {
  const char* name;
  std::string before;
  std::string value;
  std::string after;
};

// A write is an edit in place of one line, not a rewrite from parsed entries: comments, blank
// lines, other sections and the file's own spelling of the key must come through. Only blanks
// after the old value are lost, so "  usuario = old  " becomes "  usuario = new". Added lines take
// the file's kind of line break: after "[Config]\r\nx=1" the missing break and the new line's end
// are both CR LF, while a file with no break at all gets LF.
TEST(ProfileWriteTest, ChangesOnlyWhatItMust) {
  const WriteCase cases[] = {
      {"empty file gets the section", "", "v", "[Config]\nusuario=v\n"},
      {"value replaced, every other byte kept",
       "; top\r\n[Otra]\r\nusuario=no\r\n\r\n[Config]\r\n  usuario = old  \r\nx=1\r\n", "new",
       "; top\r\n[Otra]\r\nusuario=no\r\n\r\n[Config]\r\n  usuario = new\r\nx=1\r\n"},
      {"key spelling of the file kept", "[CONFIG]\nUsuario=old\n", "new",
       "[CONFIG]\nUsuario=new\n"},
      {"only the first of two keys changes", "[Config]\nusuario=a\nusuario=b\n", "c",
       "[Config]\nusuario=c\nusuario=b\n"},
      {"quoted old value replaced whole", "[Config]\nusuario=\"old\"\n", "new",
       "[Config]\nusuario=new\n"},
      {"empty old value", "[Config]\nusuario=\nx=1\n", "new", "[Config]\nusuario=new\nx=1\n"},
      {"missing key goes at the end of its section, before blank lines",
       "[Config]\nx=1\n; note\n\n\n[Otra]\ny=2\n", "v",
       "[Config]\nx=1\n; note\nusuario=v\n\n\n[Otra]\ny=2\n"},
      {"missing key after a last line without a break", "[Config]\r\nx=1", "v",
       "[Config]\r\nx=1\r\nusuario=v\r\n"},
      {"missing key in an empty section at the end", "[Config]", "v", "[Config]\nusuario=v\n"},
      {"missing section appended after a blank line", "[Otra]\r\ny=2\r\n", "v",
       "[Otra]\r\ny=2\r\n\r\n[Config]\r\nusuario=v\r\n"},
      {"missing section after a last line without a break", "[Otra]\ny=2", "v",
       "[Otra]\ny=2\n\n[Config]\nusuario=v\n"},
      {"no second blank line when the file ends blank", "[Otra]\ny=2\n\n", "v",
       "[Otra]\ny=2\n\n[Config]\nusuario=v\n"},
      {"byte-order mark kept and the section found", "\xEF\xBB\xBF[Config]\nusuario=a\n", "b",
       "\xEF\xBB\xBF[Config]\nusuario=b\n"},
      {"key in a commented-out line is not touched", "[Config]\n;usuario=a\n", "b",
       "[Config]\n;usuario=a\nusuario=b\n"},
      {"8-bit bytes written as given", "[Config]\nusuario=a\n",
       "Pe\xF1"
       "a",
       "[Config]\nusuario=Pe\xF1"
       "a\n"},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    const std::string path = dir.File("config.ini");
    WriteText(path, c.before);
    // An assertion, not an expectation: if the write fails the bytes below mean nothing, and the
    // test ends without running the later rows.
    ASSERT_TRUE(ProfileWrite("Config", "usuario", c.value, path));
#ifdef _WIN32
    // The system's call decides the layout; the lines are what must match.
    EXPECT_EQ(velmora::testing::ProfileLayout(ReadText(path)),
              velmora::testing::ProfileLayout(c.after));
#else
    // Our own form is held to the exact bytes, line breaks included, so a change in blank lines or
    // in the kind of break fails here.
    EXPECT_EQ(ReadText(path), c.after);
#endif
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"config.ini"}) << "temporary file left";
  }
}

// A UTF-16LE file: the byte-order mark, then the text's code units.
[[maybe_unused]] std::string Utf16File(std::u16string_view text) {
  // Starts with the little-endian mark, by which the reader tells UTF-16LE from 8-bit text.
  std::string bytes = "\xFF\xFE";
  // Works on code units, not characters: U+1F600 is two surrogate units and adds four bytes. A
  // text with a NUL inside must be passed as a u""s string, because a plain literal turned into a
  // view ends at its first NUL.
  for (const char16_t unit : text) {
    // The low byte goes first whatever the host's byte order: the unit 0x20AC becomes the bytes AC
    // 20.
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

#ifndef _WIN32
// Our own form of the profile calls, no Windows run: there they are the
// system's, whose behaviour these cases describe. Under Wine they would judge
// Wine's own profile code, which rewrites the whole file with CR LF ends.
// What the QOR system, reading through the Windows profile calls, sees.
TEST(ProfileReadTest, SeesWhatTheWindowsProfileCallsSee) {
  // ANSI here is Windows-1252, where 0xF1 is ñ and 0x80 is the euro sign. The file's mark decides
  // the decoding: without one, the bytes C3 B1 stay two ANSI characters; after a UTF-8 mark they
  // become the single byte F1. The cut comes after that conversion, so two ñ with size 2 give one
  // F1 and not half of a UTF-8 sequence. A line holding just the key counts as the first match,
  // which is why a later usuario=b is not reached. Literals with a NUL inside need the s suffix to
  // keep what follows it.
  const ReadCase cases[] = {
      {"lone CR ends a line", "[Config]\rusuario=a\rx=1", "Config", "usuario", 255, "a"},
      {"lone CR ends the line before the key", "[Config]\r\nbuzon=entrada\rusuario=b\r\n", "Config",
       "usuario", 255, "b"},
      {"lone CR ends the value", "[Config]\r\nbuzon=entrada\rusuario=b\r\n", "Config", "buzon", 255,
       "entrada"},
      {"LF CR is two line breaks", "[Config]\n\rusuario=a\r\n", "Config", "usuario", 255, "a"},
      {"tab, VT, FF and 0x1A are blanks around the value",
       "[Config]\nusuario=\t\v\f\x1A a \x1A\f\v\t\n", "Config", "usuario", 255, "a"},
      {"the same blanks around the key", "[Config]\n\v\x1Ausuario\f=a\n", "Config", "usuario", 255,
       "a"},
      {"the same blanks around the section name", "\f[\x1A Config \t]\nusuario=a\n", "Config",
       "usuario", 255, "a"},
      {"the names asked for are trimmed too", "[Config]\nusuario=a\n", " Config\t", "\vusuario\x1A",
       255, "a"},
      {"a blank inside a name counts", "[Config]\nusu ario=a\n", "Config", "usuario", 255, "def"},
      {"only ASCII letters match in either case", "[config\xF1]\nUSUARIO=a\n", "CONFIG\xD1",
       "usuario", 255, "def"},
      {"NUL ends the value", "[Config]\nusuario=ab\0cd\n"s, "Config", "usuario", 255, "ab"},
      {"blanks before a NUL are dropped", "[Config]\nusuario= ab \0cd \n"s, "Config", "usuario",
       255, "ab"},
      {"NUL first gives an empty value", "[Config]\nusuario=\0cd\n"s, "Config", "usuario", 255, ""},
      {"NUL in the key asked for ends it", "[Config]\nusuario=a\n", "Config", "usuario\0x"s, 255,
       "a"},
      {"key without = gives the default", "[Config]\nusuario\nusuario=b\n", "Config", "usuario",
       255, "def"},
      {"key without = between blanks, any case", "[Config]\n  USUARIO \t\nusuario=b\n", "Config",
       "usuario", 255, "def"},
      {"key without = after the key with = changes nothing", "[Config]\nusuario=b\nusuario\n",
       "Config", "usuario", 255, "b"},
      {"key without = in another section hides nothing", "[Otra]\nusuario\n[Config]\nusuario=b\n",
       "Config", "usuario", 255, "b"},
      {"a longer line without = is another key", "[Config]\nusuarios\nusuario=b\n", "Config",
       "usuario", 255, "b"},
      {"UTF-8 file: value comes back in ANSI",
       "\xEF\xBB\xBF[Config]\nusuario=Pe\xC3\xB1"
       "a\n",
       "Config", "usuario", 255,
       "Pe\xF1"
       "a"},
      {"UTF-8 file: what ANSI lacks comes back as ?", "\xEF\xBB\xBF[Config]\nusuario=\xCE\xA9\n",
       "Config", "usuario", 255, "?"},
      {"UTF-8 file: malformed bytes come back as ?", "\xEF\xBB\xBF[Config]\nusuario=a\xFF\n",
       "Config", "usuario", 255, "a?"},
      {"UTF-8 file: names asked in ANSI match", "\xEF\xBB\xBF[A\xC3\xB1o]\nclave=x\n", "A\xF1o",
       "clave", 255, "x"},
      {"UTF-8 file: the cut counts ANSI bytes", "\xEF\xBB\xBF[Config]\nusuario=\xC3\xB1\xC3\xB1\n",
       "Config", "usuario", 2, "\xF1"},
      {"no mark: UTF-8 bytes are ANSI bytes",
       "[Config]\nusuario=Pe\xC3\xB1"
       "a\n",
       "Config", "usuario", 255,
       "Pe\xC3\xB1"
       "a"},
      {"UTF-16LE file", Utf16File(u"[Config]\r\nusuario=Pe\u00F1a\u20AC\r\n"), "Config", "usuario",
       255,
       "Pe\xF1"
       "a\x80"},
      {"UTF-16LE file with lone CRs and blanks",
       Utf16File(u"[ config ]\r\x1A"
                 u"USUARIO = a \r"),
       "Config", "usuario", 255, "a"},
      {"UTF-16LE file: NUL unit ends the value", Utf16File(u"[Config]\nusuario=ab\0cd\n"s),
       "Config", "usuario", 255, "ab"},
      {"UTF-16LE file: key without =", Utf16File(u"[Config]\nusuario\nusuario=b\n"), "Config",
       "usuario", 255, "def"},
      {"UTF-16LE file: outside the BMP comes back as ?",
       Utf16File(u"[Config]\nusuario=\U0001F600\n"), "Config", "usuario", 255, "?"},
      {"UTF-16LE mark alone", "\xFF\xFE", "Config", "usuario", 255, "def"},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    const std::string path = dir.File("config.ini");
    WriteText(path, c.file);
    // The names asked for go in as the row gives them, untrimmed and in ANSI, since matching them
    // against the file is part of what is tested.
    EXPECT_EQ(ProfileRead(c.section, c.key, "def", c.size, path), c.expected);
    EXPECT_EQ(ReadText(path), c.file) << "reading changes nothing";
  }
}
#endif

// The file is missing, so the default itself is returned. The s suffix makes it five bytes long
// with the NUL in the middle; as with a C string, the call must return just "ab" even though size
// 255 leaves room for the rest.
TEST(ProfileReadTest, TheDefaultEndsAtANul) {
  ScratchDirectory dir;
  EXPECT_EQ(ProfileRead("Config", "usuario", "ab\0cd"s, 255, dir.File("none.ini")), "ab");
}

#ifndef _WIN32
// Our own form of the profile calls, no Windows run: there they are the
// system's, whose behaviour these cases describe. Under Wine they would judge
// Wine's own profile code, which rewrites the whole file with CR LF ends.
// What the Windows profile calls would write, byte for byte, and that the
// value then reads back while the other entries keep theirs.
TEST(ProfileWriteTest, WritesWhatTheWindowsProfileCallsWrite) {
  // The bytes around the edit decide its form. A lone CR already ends the last line, so the new
  // line follows it directly, with no extra break; its own end is CR LF if the file uses that, and
  // CR if the file has just lone CRs. The value arrives in ANSI and is written in the file's
  // encoding: F1 becomes C3 B1 after a UTF-8 mark, and F1 00 in UTF-16LE. An odd last byte is no
  // whole unit, so new text goes before it; placed after it, the added units would be out of step
  // by one byte.
  const WriteCase cases[] = {
      {"last line ends in a lone CR", "[Config]\r\nbuzon=entrada\r", "correo2",
       "[Config]\r\nbuzon=entrada\rusuario=correo2\r\n"},
      {"lone CR file: new lines end in CR", "[Otra]\ry=2\r", "v",
       "[Otra]\ry=2\r\r[Config]\rusuario=v\r"},
      {"lone CR file: value replaced", "[Config]\rusuario=old\rx=1\r", "new",
       "[Config]\rusuario=new\rx=1\r"},
      {"key without = replaced, not added again", "[Config]\r\nusuario\r\nx=1\r\n", "v",
       "[Config]\r\nusuario=v\r\nx=1\r\n"},
      {"key without = between blanks, file spelling kept", "[Config]\n  USUARIO \t\nusuario=b\n",
       "v", "[Config]\n  USUARIO=v\nusuario=b\n"},
      {"key without = as the last line, no break", "[Config]\nusuario", "v", "[Config]\nusuario=v"},
      {"blanks before the old value kept, after it dropped",
       "[Config]\nusuario=\t\vold\f\x1A\nx=1\n", "new", "[Config]\nusuario=\t\vnew\nx=1\n"},
      {"a value with a NUL replaced whole", "[Config]\nusuario=ab\0cd\nx=1\n"s, "v",
       "[Config]\nusuario=v\nx=1\n"},
      {"names with blanks found", "[\tConfig\x1A]\n\fusuario =old\n", "new",
       "[\tConfig\x1A]\n\fusuario =new\n"},
      {"UTF-8 file: value written as UTF-8", "\xEF\xBB\xBF[Config]\nusuario=a\n",
       "Pe\xF1"
       "a\x80",
       "\xEF\xBB\xBF[Config]\nusuario=Pe\xC3\xB1"
       "a\xE2\x82\xAC\n"},
      {"UTF-8 file: section added in UTF-8", "\xEF\xBB\xBF[Otra]\r\n", "\xF1",
       "\xEF\xBB\xBF[Otra]\r\n\r\n[Config]\r\nusuario=\xC3\xB1\r\n"},
      {"UTF-8 mark alone", "\xEF\xBB\xBF", "v", "\xEF\xBB\xBF[Config]\nusuario=v\n"},
      {"UTF-8 file: other bytes kept, malformed ones too",
       "\xEF\xBB\xBF[Config]\nclave=\xFF\xC3\nusuario=\xC3\xB1\n", "v",
       "\xEF\xBB\xBF[Config]\nclave=\xFF\xC3\nusuario=v\n"},
      {"UTF-16LE file: value written as UTF-16LE", Utf16File(u"[Config]\r\nusuario=a\r\nx=1\r\n"),
       "Pe\xF1"
       "a\x80",
       Utf16File(u"[Config]\r\nusuario=Pe\u00F1a\u20AC\r\nx=1\r\n")},
      {"UTF-16LE file: section added in UTF-16LE", Utf16File(u"[Otra]\r\ny=2\r\n"), "v",
       Utf16File(u"[Otra]\r\ny=2\r\n\r\n[Config]\r\nusuario=v\r\n")},
      {"UTF-16LE file: key without = replaced", Utf16File(u"[Config]\rusuario\r"), "v",
       Utf16File(u"[Config]\rusuario=v\r")},
      {"UTF-16LE mark alone", "\xFF\xFE", "v", Utf16File(u"[Config]\nusuario=v\n")},
      {"UTF-16LE file: an odd last byte kept", Utf16File(u"[Config]\nusuario=a\n") + "x", "b",
       Utf16File(u"[Config]\nusuario=b\n") + "x"},
      {"UTF-16LE file: added lines go before an odd last byte", Utf16File(u"[Otra]\n") + "x", "b",
       Utf16File(u"[Otra]\n\n[Config]\nusuario=b\n") + "x"},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    const std::string path = dir.File("config.ini");
    WriteText(path, c.before);
    ASSERT_TRUE(ProfileWrite("Config", "usuario", c.value, path));
    EXPECT_EQ(ReadText(path), c.after);
    // Both calls speak ANSI, so the value must survive the trip through a UTF-8 or UTF-16LE file.
    // The values in this table have no outer blanks or quotes, which a read would drop.
    EXPECT_EQ(ProfileRead("Config", "usuario", "def", 255, path), c.value);
  }
}
#endif

// Judges the lone CR file by what reads back and not by its bytes, so it can also run against the
// system's calls. If the CR were not taken as a line end, buzon would read as "entrada" run
// together with the new line, or usuario would not be found.
TEST(ProfileWriteTest, TheLoneCrFileKeepsItsOtherValue) {
  ScratchDirectory dir;
  const std::string path = dir.File("config.ini");
  WriteText(path, "[Config]\r\nbuzon=entrada\r");
  ASSERT_TRUE(ProfileWrite("Config", "usuario", "correo2", path));
  EXPECT_EQ(ProfileRead("Config", "buzon", "", 255, path), "entrada");
  EXPECT_EQ(ProfileRead("Config", "usuario", "", 255, path), "correo2");
}

#ifndef _WIN32
// Our own form of the profile calls, no Windows run: there they are the
// system's, whose behaviour these cases describe. Under Wine they would judge
// Wine's own profile code, which rewrites the whole file with CR LF ends.
TEST(ProfileWriteTest, NamesAreTrimmedAndTextsEndAtANul) {
  // Unlike WriteCase, it carries the section and key as well, because here the names passed to the
  // call are what varies.
  struct Case {
    const char* name;
    std::string before;
    std::string section;
    std::string key;
    std::string value;
    std::string after;
  };
  // Blanks include 0x1A, VT and FF, the same set the read table uses, so a name is written in the
  // trimmed form that a read would look for.
  const Case cases[] = {
      {"new section and key written trimmed", "", " Config\t", "\x1Ausuario ", "v",
       "[Config]\nusuario=v\n"},
      {"trimmed names find the entry", "[Config]\nusuario=a\n", "\fConfig", "usuario\v", "v",
       "[Config]\nusuario=v\n"},
      {"a NUL ends the value", "[Config]\nusuario=a\n", "Config", "usuario", "ab\0cd"s,
       "[Config]\nusuario=ab\n"},
      {"a NUL ends the key", "[Config]\nusuario=a\n", "Config", "usuario\0x"s, "v",
       "[Config]\nusuario=v\n"},
      {"a line break after a NUL is not written", "[Config]\nusuario=a\n", "Config", "usuario",
       "v\0\r\n[Otra]"s, "[Config]\nusuario=v\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    const std::string path = dir.File("config.ini");
    // The row with no text before starts from a missing file, not an empty one, and so also covers
    // creation with trimmed names.
    if (!c.before.empty()) WriteText(path, c.before);
    // In the last row the cut at the NUL has to come before the check for line breaks: only "v" is
    // left of the value, and the write succeeds. In the other order it would be refused like the
    // values in RefusesLineBreaksThatWouldAddLinesOfTheirOwn.
    ASSERT_TRUE(ProfileWrite(c.section, c.key, c.value, path));
    EXPECT_EQ(ReadText(path), c.after);
  }
}
#endif

// Above the limit, or not a regular file: read as unreadable, never written.
TEST(ProfileTest, AnOversizedFileIsNeitherReadNorWritten) {
  ScratchDirectory dir;
  const std::string path = dir.File("config.ini");
  // The entry stands at the very start, so a reader that took just the first part of an oversized
  // file would still find it, and the checks below would show that.
  const std::string head = "[Config]\nusuario=a\n";
  // The head is 19 bytes; semicolons fill the rest as one long comment line, which adds size
  // without adding an entry.
  const std::string atLimit = head + std::string(kProfileSizeLimit - head.size(), ';');
  ASSERT_EQ(atLimit.size(), kProfileSizeLimit);
  WriteText(path, atLimit);
  EXPECT_EQ(ProfileRead("Config", "usuario", "def", 255, path), "a") << "the limit itself is read";
  // Replacing "a" with "ab" adds one byte, which makes the result kProfileSizeLimit + 1. The limit
  // applies to the new content as well as to the file read, or a write could leave a file that no
  // later read accepts.
  EXPECT_FALSE(ProfileWrite("Config", "usuario", "ab", path)) << "it would grow above the limit";
  EXPECT_EQ(ReadText(path), atLimit);
  ASSERT_TRUE(ProfileWrite("Config", "usuario", "b", path)) << "the same size is fine";

  // Built from the earlier text, so it holds usuario=a again and is exactly one byte over the
  // limit.
  const std::string above = atLimit + "\n";
  WriteText(path, above);
  EXPECT_EQ(ProfileRead("Config", "usuario", "def", 255, path), "def");
  // The new value would not change the size; the write fails because the file present is already
  // too large to be read.
  EXPECT_FALSE(ProfileWrite("Config", "usuario", "b", path));
  EXPECT_EQ(ReadText(path), above);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"config.ini"});
}

#ifdef _WIN32
// The Windows form of the fifo's case: a pipe that never writes, and the NUL
// device. A call that waits is ended by closing the pipe, and fails.
TEST(ProfileTest, APipeOrADeviceIsNeitherReadNorWrittenAndNothingWaits) {
  for (const bool isPipe : {true, false}) {
    SCOPED_TRACE(isPipe ? "pipe" : "NUL");
    // Made for the NUL case too, since its RunWithin is what puts a time limit on the calls.
    velmora::testing::WaitingPipe pipe;
    const std::string path = isPipe ? pipe.path() : "NUL";
    // Both flags start at the value that fails the checks below, so a call that never ran cannot
    // pass for a good result.
    bool read = false;
    bool written = true;
    const std::optional<bool> outcome = pipe.RunWithin(5, [&] {
      // Getting the default back is the sign of a refusal: ProfileRead has no other way to report
      // one.
      read = ProfileRead("Config", "usuario", "def", 255, path) == "def";
      written = ProfileWrite("Config", "usuario", "b", path);
      return true;
    });
    ASSERT_TRUE(outcome.has_value()) << "a profile call waited";
    EXPECT_TRUE(read) << "read as a file";
    EXPECT_FALSE(written) << "written as a file";
  }
}
#else
// No Windows run: fifos are POSIX's; the Windows form is just above.
TEST(ProfileTest, AFifoIsNeitherReadNorWrittenAndNothingWaits) {
  ScratchDirectory dir;
  const std::string path = dir.File("config.ini");
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  // An ordinary open of a fifo for reading waits until a writer opens it, and there is none here,
  // so the default can come back only if the call avoids that wait.
  EXPECT_EQ(ProfileRead("Config", "usuario", "def", 255, path), "def");
  // A writer that replaced whatever stood at the path would succeed here; the fifo must make it
  // fail instead.
  EXPECT_FALSE(ProfileWrite("Config", "usuario", "b", path));
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"config.ini"});
}
#endif

// With no file there is no line break to copy, so each form uses its own: CR LF from the system's
// calls, LF from ours.
TEST(ProfileWriteTest, CreatesAMissingFile) {
  ScratchDirectory dir;
  const std::string path = dir.File("config.ini");
  ASSERT_TRUE(ProfileWrite("Config", "usuario", "jperez", path));
#ifdef _WIN32
  EXPECT_EQ(ReadText(path), "[Config]\r\nusuario=jperez\r\n");
#else
  EXPECT_EQ(ReadText(path), "[Config]\nusuario=jperez\n");
#endif
  EXPECT_EQ(ProfileRead("Config", "usuario", "", 255, path), "jperez");
}

#ifdef _WIN32
TEST(ProfileWriteTest, KeepsTheSecurityOfTheFile) {
  ScratchDirectory dir;
  const std::string path = dir.File("config.ini");
  WriteText(path, "[Config]\r\nusuario=a\r\n");
  velmora::testing::GrantEveryoneRead(path);
  // Taken after the grant, so the comparison covers the added entry and not just what the file got
  // when it was made.
  const std::string before = velmora::testing::DaclText(path);
  ASSERT_TRUE(ProfileWrite("Config", "usuario", "b", path));
  EXPECT_EQ(velmora::testing::DaclText(path), before);
}
#else
// Permission bits are POSIX's: the Windows form is KeepsTheSecurityOfTheFile.
TEST(ProfileWriteTest, KeepsThePermissionBitsOfTheFile) {
  ScratchDirectory dir;
  const std::string path = dir.File("config.ini");
  WriteText(path, "[Config]\nusuario=a\n");
  // Set with chmod because the mode of a new file passes through the umask. 0640 differs from both
  // 0600 and the 0644 that a umask of 022 gives, so a replacement file left with either of those
  // would be noticed.
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  ASSERT_TRUE(ProfileWrite("Config", "usuario", "b", path));
  EXPECT_EQ(velmora::testing::PermissionBits(path), 0640U);
}
#endif

// A link at the path, or a second name of another file, is never written
// through: the write refuses, says why, and leaves the other file as it was.
TEST(ProfileWriteTest, RefusesALinkOrASecondNameAndSaysWhy) {
  ScratchDirectory dir;
  const std::string other = dir.File("privado.ini");
  WriteText(other, "[Config]\r\nusuario=otro\r\n");
  const std::string path = dir.File("config.ini");
  // One way of giving the other file a second path. The make functions capture nothing, so lambdas
  // convert to the plain function pointer; they return false when the system would not make the
  // link.
  struct Case {
    const char* name;
    bool (*make)(const std::string& target, const std::string& link);
    // A part of the message in why, not the whole of it, so the words around it can change without
    // breaking the test.
    const char* why;
    bool underWine = true;  // false: Wine cannot show it
  };
  const Case cases[] = {
#ifdef _WIN32
      {"symbolic link",
       [](const std::string& target, const std::string& link) {
         // The flag lets an account without administrator rights make the link when Windows is in
         // developer mode; elsewhere the call can fail, which the loop reports as a failure of its
         // own.
         return ::CreateSymbolicLinkA(link.c_str(), target.c_str(),
                                      SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) != 0;
       },
       // Wine makes a plain link of the host, which it reports as no
       // reparse point: there the case is left to Windows itself.
       "enlace simbólico", false},
      {"second name",
       [](const std::string& target, const std::string& link) {
         return ::CreateHardLinkA(link.c_str(), target.c_str(), nullptr) != 0;
       },
       "más de un nombre"},
#else
      {"symbolic link",
       [](const std::string& target, const std::string& link) {
         return ::symlink(target.c_str(), link.c_str()) == 0;
       },
       "enlace simbólico"},
      {"second name",
       [](const std::string& target, const std::string& link) {
         return ::link(target.c_str(), link.c_str()) == 0;
       },
       "más de un nombre"},
#endif
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
#ifdef _WIN32
    if (!c.underWine && velmora::testing::UnderWine()) continue;
#endif
    // Reported without ending the test, so the other kind of link is still tried.
    if (!c.make(other, path)) {
      ADD_FAILURE() << "could not make the link";
      continue;
    }
    std::string why;
    EXPECT_FALSE(ProfileWrite("Config", "usuario", "nuevo", path, &why));
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
    EXPECT_EQ(ReadText(other), "[Config]\r\nusuario=otro\r\n");
    // The refused write must leave both names and no temporary file. The extra parentheses keep
    // the comma in the list from being read as one between macro arguments.
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"config.ini", "privado.ini"}));
    // Reads follow it: they only show a value.
    EXPECT_EQ(ProfileRead("Config", "usuario", "", 255, path), "otro");
    // Removes the name config.ini only: a symbolic link is not followed, and the other file keeps
    // its first name. The next case needs the path free, so a failure here ends the test.
    ASSERT_TRUE(std::filesystem::remove(path));
  }
}

// Covers paths where no file can be put. The write must not create the missing folder, nor replace
// a folder or the regular file that stands where a parent should be.
TEST(ProfileWriteTest, FailsWithoutTouchingAnything) {
  ScratchDirectory dir;
  // Serves twice: as the parent that is no folder, and as the one entry whose name and content
  // must be unchanged after each case.
  const std::string regularFile = dir.File("file");
  WriteText(regularFile, "x");
  struct Case {
    const char* name;
    std::string path;
  };
  const Case cases[] = {
      {"folder missing", dir.File("missing/config.ini")},
      {"parent is a regular file", regularFile + "/config.ini"},
      {"path is a folder", dir.path()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(ProfileWrite("Config", "usuario", "v", c.path));
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"file"});
    EXPECT_EQ(ReadText(regularFile), "x");
  }
}

// Written as given, the first value would turn one entry into three lines: usuario=juan, then a
// section [Otra] with clave=x in it. A lone CR is refused as well, because the reader takes it as
// a line end. The call refuses the text outright instead of cutting it at the break.
TEST(ProfileWriteTest, RefusesLineBreaksThatWouldAddLinesOfTheirOwn) {
  struct Case {
    const char* name;
    std::string section;
    std::string key;
    std::string value;
  };
  const Case cases[] = {
      {"LF in the value", "Config", "usuario", "juan\n[Otra]\nclave=x"},
      {"CR in the value", "Config", "usuario", "juan\rclave=x"},
      {"CR LF at the end of the value", "Config", "usuario", "juan\r\n"},
      {"line break in the key", "Config", "usuario\nclave", "x"},
      {"line break in the section", "Config]\n[Otra", "usuario", "x"},
  };
  const std::string before = "[Config]\r\nusuario=old\r\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    const std::string path = dir.File("config.ini");
    WriteText(path, before);
    EXPECT_FALSE(ProfileWrite(c.section, c.key, c.value, path));
    EXPECT_EQ(ReadText(path), before);
    // The same arguments on a path with no file: the refusal must come before anything is created,
    // so new.ini must not appear in the listing below.
    EXPECT_FALSE(ProfileWrite(c.section, c.key, c.value, dir.File("new.ini")));
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"config.ini"});
  }
}

TEST(ProfileTest, WrittenValueReadsBack) {
  // The 254 bytes are the longest value that the size of 255 used below can return whole. The
  // others carry an equals sign, a semicolon and a byte above 0x7F, which must come back
  // unchanged.
  const std::string values[] = {"jperez", std::string(254, 'x'), "a=b;c",
                                "Pe\xF1"
                                "a"};
  for (const std::string& value : values) {
    SCOPED_TRACE(value);
    ScratchDirectory dir;
    const std::string path = dir.File("config.ini");
    // The entry to change has a section before it and another key after it, so a replacement
    // longer or shorter than "old" that damaged either side would show in the last two reads.
    WriteText(path, "[Otra]\nk=1\n[Config]\nusuario=old\nz=9\n");
    ASSERT_TRUE(ProfileWrite("Config", "usuario", value, path));
    EXPECT_EQ(ProfileRead("Config", "usuario", "", 255, path), value);
    EXPECT_EQ(ProfileRead("Config", "z", "", 255, path), "9");
    EXPECT_EQ(ProfileRead("Otra", "k", "", 255, path), "1");
  }
}

}  // namespace
}  // namespace velmora::platform
