// Every way a read or write cycle can fail ends the same way: one message
// with the procedure's prefix, no temporary file left, the enciphered file
// byte for byte as it was and the records in memory not taken from it.

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <functional>
#include <string>
#include <vector>

#include "platform/cipher_library.h"
#include "store/work_files.h"
#include "tests/store/store_fixture.h"
#include "tests/support/file_contents.h"
#include "tests/support/file_security.h"
#include "tests/support/pattern_bytes.h"
#include "tests/support/process_state.h"

namespace velmora::store::testing {
namespace {

using velmora::testing::ReadBytes;
using velmora::testing::ScratchDirectory;
using velmora::testing::WriteBytes;

// What a case may change before the procedure runs.
struct CaseSetup {
  std::string workDir;
  // The key the prepared files are normally enciphered with; a case replaces it to make the key
  // itself the fault.
  FileKey key = FileKey::FromText(kKey);
  std::string library;  // empty: the real one
};

// One of the four store calls in a common form, so that each failure case can be run against each
// call it applies to. `cfg` and `tmp` are the enciphered file and its temporary partner,
// `validPlain` is content the call would accept, and `reads` tells loads from saves.
struct Procedure {
  const char* name;
  const char* prefix;
  const char* cfg;
  const char* tmp;
  bool reads;
  Bytes validPlain;
  std::function<bool(WorkStore&, const std::string& workDir)> run;
};

const ShownConnection kShown{"TCP", "Central", "srv", "10.0.0.1", 21};

// The records in memory, so that a failed read can be seen not to change them.
struct Memory {
  ParametersRecord parameters;
  Connections connections{};
  int count = 5;
};

// The returned calls hold `memory` by reference, so it must outlive them. The loads write into it
// and the saves take their records from it.
std::vector<Procedure> Procedures(Memory& memory) {
  const Bytes connections = ConnectionPlain(4, 1, kShown);
  return {
      {"GetParameters", kGetParametersPrefix, "Qorconf.cfg", "Qorconf.tmp", true,
       ParametersPlain(1),
       [&memory](WorkStore& store, const std::string& dir) {
         return store.GetParameters(dir, memory.parameters);
       }},
      {"GetConfigurations", kGetConfigurationsPrefix, "Qorconex.cfg", "Qorconex.tmp", true,
       connections,
       [&memory](WorkStore& store, const std::string& dir) {
         return store.GetConfigurations(dir, memory.connections, memory.count);
       }},
      {"SaveParameters", kSaveParametersPrefix, "Qorconf.cfg", "Qorconf.tmp", false,
       ParametersPlain(1),
       [&memory](WorkStore& store, const std::string& dir) {
         return store.SaveParameters(dir, memory.parameters, "u", "p", "r", "s");
       }},
      {"SaveConfigurations", kSaveConfigurationsPrefix, "Qorconex.cfg", "Qorconex.tmp", false,
       connections,
       [&memory](WorkStore& store, const std::string& dir) {
         // The row is complete and its port converts, so the arguments give no reason of their own
         // to fail.
         const std::vector<ConnectionRow> rows{{"TCP", "c", "s", "a", "21"}};
         return store.SaveConfigurations(dir, memory.connections, 1, rows);
       }},
  };
}

// `forReads` and `forWrites` choose the procedures a case applies to. `failsAfterTheReadingStep`
// turns off the check that a load left the records in memory alone.
struct FailureCase {
  const char* name;
  bool forReads;
  bool forWrites;
  bool failsAfterTheReadingStep;
  // Prepares the directory for the procedure; returns the text the
  // description must contain.
  std::function<std::string(const ScratchDirectory&, const Procedure&, CaseSetup&)> prepare;
};

std::string Quoted(const std::string& path) { return "«" + path + "»"; }

// One of the libraries that forward to the stand-in (see forwarding_cipher.cpp).
std::string ForwardingCipher(const std::string& behaviour) {
  // The folder and the suffix are macros set by the build; the behaviour is part of the library's
  // file name.
  return std::string(FORWARDING_CIPHER_DIR) + "/forwarding_cipher_" + behaviour +
         FORWARDING_CIPHER_SUFFIX;
}

std::vector<FailureCase> FailureCases() {
  return {
      {"enciphered file missing", true, false, false,
       [](const ScratchDirectory& dir, const Procedure& p, CaseSetup&) {
         // Nothing is written, so the scratch directory stays empty and the expected text names
         // the file that is not there.
         return "No se encontró el archivo " + Quoted(dir.File(p.cfg));
       }},
      {"enciphered file empty", true, false, false,
       [](const ScratchDirectory& dir, const Procedure& p, CaseSetup&) {
         WriteBytes(dir.File(p.cfg), {});
         return "No se pudo descifrar " + Quoted(dir.File(p.cfg));
       }},
      {"enciphered file truncated", true, false, false,
       [](const ScratchDirectory& dir, const Procedure& p, CaseSetup&) {
         // Enciphers a valid form first and then keeps half of it, so the file begins as a real
         // one does and only its end is missing.
         Encipher(dir.File(p.cfg), p.validPlain);
         Bytes cipher = ReadBytes(dir.File(p.cfg));
         cipher.resize(cipher.size() / 2);
         WriteBytes(dir.File(p.cfg), cipher);
         return "No se pudo descifrar " + Quoted(dir.File(p.cfg));
       }},
      {"enciphered file is random bytes", true, false, false,
       [](const ScratchDirectory& dir, const Procedure& p, CaseSetup&) {
         WriteBytes(dir.File(p.cfg), velmora::testing::PatternBytes(2000, 17));
         return "No se pudo descifrar " + Quoted(dir.File(p.cfg));
       }},
      {"enciphered under another key", true, false, false,
       [](const ScratchDirectory& dir, const Procedure& p, CaseSetup&) {
         // The file is sound but made with kOtherKey, while the store keeps kKey. The message must
         // say so and not just report a failed deciphering.
         Encipher(dir.File(p.cfg), p.validPlain, kOtherKey);
         return std::string("otra clave");
       }},
      {"enciphered file is a folder", true, false, false,
       [](const ScratchDirectory& dir, const Procedure& p, CaseSetup&) {
         velmora::testing::MakeFolder(dir.File(p.cfg));
         return "No se pudo descifrar " + Quoted(dir.File(p.cfg));
       }},
      {"leftover temporary file cannot be deleted", true, true, false,
       [](const ScratchDirectory& dir, const Procedure& p, CaseSetup&) {
         // The enciphered file is valid, so the leftover is the only thing that can stop the
         // cycle.
         Encipher(dir.File(p.cfg), p.validPlain);
         // A folder in its place: no one, root included, deletes it as a file.
         velmora::testing::MakeFolder(dir.File(p.tmp));
         // A folder with something in it is not removed by a plain folder removal either. The test
         // reads this file again afterwards to see that it survived.
         WriteBytes(dir.File(p.tmp) + "/inside", {1, 2, 3});
         return "quedó de una vez anterior " + Quoted(dir.File(p.tmp));
       }},
      {"working directory missing", true, true, false,
       [](const ScratchDirectory& dir, const Procedure&, CaseSetup& setup) {
         setup.workDir = dir.File("missing");
         // The expected text ends with the separator and has no closing quote, because the message
         // names a path inside the missing folder.
         return "«" + dir.File("missing") + kPathSeparator;
       }},
      {"working directory is a file", true, true, false,
       [](const ScratchDirectory& dir, const Procedure& p, CaseSetup& setup) {
         // This file lies in the scratch directory, not under the path the store is given. It lets
         // the later comparison show that it was not touched.
         Encipher(dir.File(p.cfg), p.validPlain);
         WriteBytes(dir.File("file"), {0});
         setup.workDir = dir.File("file");
         return "«" + dir.File("file") + kPathSeparator;
       }},
      {"cipher library missing", true, true, false,
       [](const ScratchDirectory& dir, const Procedure& p, CaseSetup& setup) {
         Encipher(dir.File(p.cfg), p.validPlain);
         // Neither the folder nor the library exists, so loading it must fail.
         setup.library = dir.File("nowhere/libqor.so");
         return std::string("no se pudo cargar la biblioteca de cifrado");
       }},
      {"cipher library without entry points", true, true, false,
       [](const ScratchDirectory& dir, const Procedure& p, CaseSetup& setup) {
         Encipher(dir.File(p.cfg), p.validPlain);
         // This library can be loaded, but looking up its functions fails, which has a message of
         // its own.
         setup.library = FAKE_CIPHER_NO_ENTRIES_PATH;
         return std::string("le falta la función");
       }},
      {"decryption reports success but leaves no file", true, false, false,
       [](const ScratchDirectory& dir, const Procedure& p, CaseSetup& setup) {
         Encipher(dir.File(p.cfg), p.validPlain);
         setup.library = FAKE_CIPHER_DECRYPT_LEAVES_NOTHING_PATH;
         // The library's word is not enough: the cycle must notice that no deciphered file
         // appeared.
         return "No se pudo descifrar " + Quoted(dir.File(p.cfg)) + ": el descifrado no dejó nada";
       }},
      // A read that re-enciphers the bytes the file already deciphers to
      // loses nothing when the library writes nothing: only a save can fail so.
      {"encryption leaves the record file as it was", false, true, true,
       [](const ScratchDirectory& dir, const Procedure& p, CaseSetup& setup) {
         // This stand-in deciphers by copying, so the file holds plain bytes.
         WriteBytes(dir.File(p.cfg), p.validPlain);
         // The library reports success and leaves the old content in place. The save has to
         // compare the file with what it meant to write, and the message names both files.
         setup.library = FAKE_CIPHER_ENCRYPT_WRITES_NOTHING_PATH;
         return Quoted(dir.File(p.cfg)) + " no quedó con la forma cifrada de lo escrito en " +
                Quoted(dir.File(p.tmp));
       }},
      {"malformed key", true, true, false,
       [](const ScratchDirectory& dir, const Procedure& p, CaseSetup& setup) {
         Encipher(dir.File(p.cfg), p.validPlain);
         // Five letters where the message asks for eight. The key is made without complaint here,
         // and the fault comes out as the procedure's message.
         setup.key = FileKey::FromText("short");
         return std::string("8 letras ASCII");
       }},
      {"settings file missing", true, true, false,
       [](const ScratchDirectory& dir, const Procedure& p, CaseSetup& setup) {
         Encipher(dir.File(p.cfg), p.validPlain);
         // The path is only named, never created, and the failure must be reported with that path.
         const std::string settings = dir.File("ajustes/velmora.ini");
         setup.key = FileKey::FromSettingsFile(settings);
         return Quoted(settings);
       }},
  };
}

class CycleFailureTest : public ::testing::Test {
 protected:
  // The choice of library outlives a single test. An ASSERT that returns early would skip the
  // reset in the test body, so the real library is put back here too.
  ~CycleFailureTest() override { platform::UseCipherLibraryForTesting(""); }
};

TEST_F(CycleFailureTest, EveryFailureTakesTheFailurePath) {
  for (const FailureCase& failure : FailureCases()) {
    // Declared outside the inner loop because the procedures refer to it; its contents are set
    // again before each run.
    Memory memory;
    for (const Procedure& procedure : Procedures(memory)) {
      if (!(procedure.reads ? failure.forReads : failure.forWrites)) continue;
      SCOPED_TRACE(std::string(procedure.name) + ": " + failure.name);
      ScratchDirectory dir;
      CaseSetup setup;
      setup.workDir = dir.path();
      // Comes before the snapshots below, so that whatever the case itself creates counts as the
      // state to be kept.
      const std::string expectedPart = failure.prepare(dir, procedure, setup);
      const std::vector<std::string> entriesBefore = dir.Entries();
      const Bytes cfgBefore = ReadBytes(dir.File(procedure.cfg));
      // Matters for the case with a folder in place of the temporary file: its content must be the
      // same after the run.
      const Bytes tmpInsideBefore = ReadBytes(dir.File(procedure.tmp) + "/inside");
      // Marker values: a failed load that wrote even the first byte of a record, or the count,
      // would change them.
      memory.parameters.bytes().fill(0x11);
      memory.connections[0].bytes().fill(0x22);
      memory.count = 5;
      // Set only after the case is prepared, so the files are made with the real library and only
      // the procedure meets the faulty one.
      platform::UseCipherLibraryForTesting(setup.library);

      RecordingSink sink;
      WorkStore store(setup.key.Copy(), sink);
      EXPECT_FALSE(procedure.run(store, setup.workDir));
      // Put back before the checks, since an ASSERT leaves the test at once and the next case
      // prepares its files with the real library.
      platform::UseCipherLibraryForTesting("");

      ASSERT_EQ(sink.messages.size(), 1U);
      const std::string& message = sink.messages[0];
      // Finding the prefix at position 0 means that the message starts with it, followed by a line
      // break and then the description.
      EXPECT_EQ(message.rfind(std::string(procedure.prefix) + "\r\n", 0), 0U) << message;
      EXPECT_NE(message.find(expectedPart), std::string::npos) << message;
      EXPECT_EQ(message.find(kKey), std::string::npos) << "the key is never shown";
      EXPECT_EQ(dir.Entries(), entriesBefore) << "nothing created, nothing removed";
      EXPECT_EQ(ReadBytes(dir.File(procedure.cfg)), cfgBefore) << "the enciphered file is kept";
      EXPECT_EQ(ReadBytes(dir.File(procedure.tmp) + "/inside"), tmpInsideBefore);
      // Left out for saves, which only take their records from memory.
      if (procedure.reads && !failure.failsAfterTheReadingStep) {
        EXPECT_EQ(memory.parameters.bytes()[0], 0x11);
        EXPECT_EQ(memory.connections[0].bytes()[0], 0x22);
        EXPECT_EQ(memory.count, 5);
      }
    }
  }
}

// Also with libraries that remove, truncate or zero their source after
// deciphering it, as they may: a load that fails then puts back the file the
// library emptied, so loading can never destroy it.
TEST_F(CycleFailureTest, ShortParametersPlainFormIsNeverEncipheredBack) {
  // The empty name stands for the real library; the others do its work and then damage the source
  // file, each in its own way.
  const std::string libraries[] = {"", ForwardingCipher("removes_source"),
                                   ForwardingCipher("truncates_source"),
                                   ForwardingCipher("zeroes_source")};
  for (const std::string& library : libraries) {
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{1297}}) {
      SCOPED_TRACE(library + ", " + std::to_string(size) + " bytes");
      ScratchDirectory dir;
      // The short form is enciphered properly, so deciphering succeeds and only the length check
      // can refuse it.
      Encipher(dir.File("Qorconf.cfg"), Slice(ParametersPlain(3), 0, size));
      const Bytes cfgBefore = ReadBytes(dir.File("Qorconf.cfg"));
      RecordingSink sink;
      WorkStore store(FileKey::FromText(kKey), sink);
      ParametersRecord record;
      record.bytes().fill(0x33);
      platform::UseCipherLibraryForTesting(library);

      EXPECT_FALSE(store.GetParameters(dir.path(), record));
      platform::UseCipherLibraryForTesting("");
      ASSERT_EQ(sink.messages.size(), 1U);
      EXPECT_EQ(sink.messages[0].rfind(std::string(kGetParametersPrefix) + "\r\n", 0), 0U);
      // The message gives the size found, such as "1297 bytes".
      EXPECT_NE(sink.messages[0].find(std::to_string(size) + " bytes"), std::string::npos)
          << sink.messages[0];
      // With the libraries that damage their source, this holds only if the failed load writes the
      // enciphered bytes back.
      EXPECT_EQ(ReadBytes(dir.File("Qorconf.cfg")), cfgBefore);
      EXPECT_EQ(dir.Entries(), std::vector<std::string>{"Qorconf.cfg"});
      EXPECT_EQ(record.bytes()[0], 0x33) << "the record keeps what it held";
    }
  }
}

// A first save into a directory without the record file, with a library
// that writes nothing and says it worked: a failure, and nothing left.
TEST_F(CycleFailureTest, AnEncipheringThatLeavesNoFileIsAFailure) {
  // Starts empty, so there is no older file that could pass for the result of the save.
  ScratchDirectory dir;
  platform::UseCipherLibraryForTesting(FAKE_CIPHER_ENCRYPT_WRITES_NOTHING_PATH);
  RecordingSink sink;
  WorkStore store(FileKey::FromText(kKey), sink);
  ParametersRecord record;
  EXPECT_FALSE(store.SaveParameters(dir.path(), record, "u", "p", "", ""));
  platform::UseCipherLibraryForTesting("");
  ASSERT_EQ(sink.messages.size(), 1U);
  EXPECT_NE(sink.messages[0].find("el cifrado no dejó el archivo"), std::string::npos)
      << sink.messages[0];
  // The temporary file with the plain record must be gone as well.
  EXPECT_TRUE(dir.Entries().empty());
}

TEST_F(CycleFailureTest, RecordCountBeyondSixteenBitsLeavesTheCountAlone) {
  // The real library refuses files this large, so a copying stand-in plays it.
  ScratchDirectory dir;
  // 32768 records of 315 bytes are 10,321,920 bytes. The count is one more than a signed 16-bit
  // number can hold.
  WriteBytes(dir.File("Qorconex.cfg"), Bytes(std::size_t{32768} * 315, 0x41));
  platform::UseCipherLibraryForTesting(FAKE_CIPHER_ENCRYPT_WRITES_NOTHING_PATH);
  RecordingSink sink;
  WorkStore store(FileKey::FromText(kKey), sink);
  Connections connections{};
  int count = 4;
  EXPECT_FALSE(store.GetConfigurations(dir.path(), connections, count));
  // Unlike a list of 27 records, which fails but still reports its count, this one leaves the
  // count at 4 and fills no slot.
  EXPECT_EQ(count, 4);
  EXPECT_EQ(connections[0].bytes()[0], 0);
  ASSERT_EQ(sink.messages.size(), 1U);
  EXPECT_NE(sink.messages[0].find("32768 registros"), std::string::npos) << sink.messages[0];
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"Qorconex.cfg"});
}

#ifndef _WIN32
// POSIX only: Wine does not enforce a DACL that denies writing, so a
// read-only folder has no Windows form to test there.
TEST_F(CycleFailureTest, ReadOnlyWorkingDirectory) {
  // Kept for the whole test, because root would otherwise write into the folder in spite of its
  // permission bits.
  const velmora::testing::PermissionBitsObeyed obeyed;
  if (!obeyed.active()) GTEST_SKIP() << "root's override of permission bits could not be dropped";
  ScratchDirectory dir;
  Encipher(dir.File("Qorconf.cfg"), ParametersPlain(2));
  const Bytes cfgBefore = ReadBytes(dir.File("Qorconf.cfg"));
  // Read and enter, but not write: the enciphered file can be opened, while no temporary file can
  // be created beside it.
  ASSERT_EQ(::chmod(dir.path().c_str(), 0500), 0);
  RecordingSink sink;
  WorkStore store(FileKey::FromText(kKey), sink);
  ParametersRecord record;
  EXPECT_FALSE(store.GetParameters(dir.path(), record));
  EXPECT_FALSE(store.SaveParameters(dir.path(), record, "u", "p", "", ""));
  // Permissions return before the checks, as entries cannot be deleted from the folder without
  // them, and the scratch directory has to be cleared away.
  ASSERT_EQ(::chmod(dir.path().c_str(), 0700), 0);
  // One message for the load and one for the save.
  EXPECT_EQ(sink.messages.size(), 2U);
  EXPECT_EQ(ReadBytes(dir.File("Qorconf.cfg")), cfgBefore);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"Qorconf.cfg"});
}
#endif

}  // namespace
}  // namespace velmora::store::testing
