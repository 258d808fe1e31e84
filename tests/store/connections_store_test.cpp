/*
 * Runs the load and the save of the connections list against real enciphered files in scratch
 * directories. A test builds plain records of 315 bytes, enciphers them into Qorconex.cfg and
 * loads them into an array of slots. It then saves rows derived from those slots and deciphers the
 * file to compare it byte for byte. Slots carry the bytes that the list does not show, while rows
 * carry the five shown texts, so a save merges the two by position. Failing saves must give one
 * message and leave the enciphered file as it was.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/text.h"
#include "tests/store/store_fixture.h"
#include "tests/support/file_contents.h"
#include "tests/support/pattern_bytes.h"

namespace velmora::store::testing {
namespace {

using velmora::testing::ReadBytes;

// The ports include -1 and 32767, the largest value of a signed 16-bit field, and one name holds
// an inner blank that trimming must keep.
const ShownConnection kA{"TCP", "Central", "srv-a.example", "10.0.0.1", 80};
const ShownConnection kB{"X25", "Sucursal Norte", "srv-b", "10.0.0.2", -1};
const ShownConnection kC{"RAS", "Respaldo", "srv-c", "192.168.1.3", 32767};

// `number` counts from 1, as the records do: number 1 is slot 0. A 0 would wrap to a huge index in
// the cast.
Bytes SlotBytes(const Connections& connections, int number) {
  const auto& bytes = connections[static_cast<std::size_t>(number - 1)].bytes();
  return Bytes(bytes.begin(), bytes.end());
}

// The list rows a load shows, as the window builds them.
std::vector<ConnectionRow> RowsOf(const Connections& connections, int count) {
  std::vector<ConnectionRow> rows;
  for (int i = 0; i < count; ++i) {
    const ConnectionRecord& slot = connections[static_cast<std::size_t>(i)];
    rows.push_back({TrimSpaces(slot.Type()), TrimSpaces(slot.ConnectionName()),
                    TrimSpaces(slot.Server()), TrimSpaces(slot.Address()),
                    std::to_string(slot.Port())});
  }
  return rows;
}

// The record a save must write: `carried` keeps every byte but the number
// and the five shown fields.
Bytes Expected(const Bytes& carried, int number, const ShownConnection& shown) {
  Bytes record = carried;
  PutShown(record, number, shown);
  return record;
}

// records_ holds the plain bytes as first written, connections_ and count_ what the store loaded
// from them. The tests compare a saved file with records_, so it must not be changed after the
// load.
class ConnectionsStoreTest : public StoreTest {
 protected:
  std::string Cfg() const { return Path("Qorconex.cfg"); }

  // Three records numbered out of order, as a hand-edited file might hold.
  void LoadThree() {
    // The numbers 7, 3 and 9 match no position, so a save that failed to renumber to 1, 2, 3 would
    // show.
    records_ = {ConnectionPlain(11, 7, kA), ConnectionPlain(22, 3, kB), ConnectionPlain(33, 9, kC)};
    Encipher(Cfg(), Concat(records_));
    ASSERT_TRUE(store_.GetConfigurations(workDir(), connections_, count_));
    ASSERT_EQ(count_, 3);
  }

  // Expects exactly one message in the sink, so a test that provokes several failures must clear
  // it before each further one.
  void ExpectUnchangedAfterFailure(const Bytes& cipherBefore, const char* part) {
    ASSERT_EQ(sink_.messages.size(), 1U);
    const std::string& message = sink_.messages[0];
    EXPECT_EQ(message.rfind(std::string(kSaveConfigurationsPrefix) + "\r\n", 0), 0U) << message;
    EXPECT_NE(message.find(part), std::string::npos) << message;
    EXPECT_EQ(ReadBytes(Cfg()), cipherBefore);
    ExpectEntries({"Qorconex.cfg"});
  }

  std::vector<Bytes> records_;
  Connections connections_{};
  // Starts at a value that no load gives, so a count left unset is noticed.
  int count_ = -1;
};

TEST_F(ConnectionsStoreTest, LoadFillsTheCountThenTheSlots) {
  Connections connections{};
  const Bytes untouched = velmora::testing::PatternBytes(315, 44);
  // The fourth slot is filled before a load of three records, to show that the load writes no
  // further than its count.
  std::copy(untouched.begin(), untouched.end(), connections[3].bytes().begin());
  records_ = {ConnectionPlain(11, 7, kA), ConnectionPlain(22, 3, kB), ConnectionPlain(33, 9, kC)};
  Encipher(Cfg(), Concat(records_));

  int count = -1;
  ASSERT_TRUE(store_.GetConfigurations(workDir(), connections, count));
  EXPECT_EQ(count, 3);
  for (int i = 1; i <= 3; ++i)
    EXPECT_EQ(SlotBytes(connections, i), records_[static_cast<std::size_t>(i - 1)]) << i;
  EXPECT_EQ(SlotBytes(connections, 4), untouched) << "slots above the count keep what they held";
  // A load keeps the number stored in the file, here 7 in the first slot; only a save renumbers.
  EXPECT_EQ(connections[0].RecordNumber(), 7);
  EXPECT_EQ(TrimSpaces(connections[1].ConnectionName()), "Sucursal Norte");
  EXPECT_EQ(connections[1].Port(), -1);
  EXPECT_EQ(Decipher(Cfg()), Concat(records_));
  ExpectEntries({"Qorconex.cfg"});
  EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(ConnectionsStoreTest, PlainFormSizesGiveTheirCounts) {
  struct Case {
    const char* name;
    int records;
    std::size_t extraBytes;
    bool ok;
  };
  // The count is the number of whole 315-byte records: 314 bytes give 0, and 316 give 1 with one
  // byte over. The limit is 26 records.
  const Case cases[] = {
      {"empty plain form is an empty list", 0, 0, true},
      {"one record", 1, 0, true},
      {"a partial trailing record is ignored", 1, 1, true},
      {"only a partial record", 0, 314, true},
      {"twenty-six records", 26, 0, true},
      {"twenty-seven records fail", 27, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    velmora::testing::ScratchDirectory dir;
    RecordingSink sink;
    WorkStore store(FileKey::FromText(kKey), sink);
    std::vector<Bytes> records;
    for (int i = 1; i <= c.records; ++i) {
      records.push_back(ConnectionPlain(static_cast<unsigned>(i), i, kA));
    }
    const Bytes plain = Concat({Concat(records), Bytes(c.extraBytes, 0x5A)});
    const std::string cfg = dir.File("Qorconex.cfg");
    Encipher(cfg, plain);
    const Bytes cipherBefore = ReadBytes(cfg);

    Connections connections{};
    int count = -1;
    EXPECT_EQ(store.GetConfigurations(dir.path(), connections, count), c.ok);
    // The count is set even by the load that fails: 27 records report 27, although only 26 slots
    // can be filled.
    EXPECT_EQ(count, c.records);
    // For 27 records this stops at 26, the slots that exist, and expects them filled in spite of
    // the failure.
    for (int i = 1; i <= std::min(c.records, kMaxConnections); ++i) {
      EXPECT_EQ(SlotBytes(connections, i), records[static_cast<std::size_t>(i - 1)]) << i;
    }
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"Qorconex.cfg"});
    if (c.ok) {
      EXPECT_TRUE(sink.messages.empty());
      EXPECT_EQ(Decipher(cfg), plain) << "the read enciphers back what it found, tail included";
    } else {
      ASSERT_EQ(sink.messages.size(), 1U);
      EXPECT_EQ(sink.messages[0].rfind(std::string(kGetConfigurationsPrefix) + "\r\n", 0), 0U);
      EXPECT_NE(sink.messages[0].find("26"), std::string::npos) << sink.messages[0];
      EXPECT_EQ(ReadBytes(cfg), cipherBefore) << "a failed read leaves the file as it was";
    }
  }
}

TEST_F(ConnectionsStoreTest, SaveRenumbersAndKeepsEveryOtherByte) {
  LoadThree();
  ASSERT_TRUE(store_.SaveConfigurations(workDir(), connections_, count_, RowsOf(connections_, 3)));
  EXPECT_EQ(Decipher(Cfg()), Concat({Expected(records_[0], 1, kA), Expected(records_[1], 2, kB),
                                     Expected(records_[2], 3, kC)}));
  ExpectEntries({"Qorconex.cfg"});
  EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(ConnectionsStoreTest, CarriedFieldsStayWithTheirPositionAfterAReorder) {
  LoadThree();
  std::vector<ConnectionRow> rows = RowsOf(connections_, 3);
  // Only the rows are swapped; connections_ keeps its order. Record 1 therefore gets B's shown
  // fields over the carried bytes of the first slot.
  std::swap(rows[0], rows[1]);  // A moves down, B up
  ASSERT_TRUE(store_.SaveConfigurations(workDir(), connections_, count_, rows));
  EXPECT_EQ(Decipher(Cfg()), Concat({Expected(records_[0], 1, kB), Expected(records_[1], 2, kA),
                                     Expected(records_[2], 3, kC)}));
}

TEST_F(ConnectionsStoreTest, SaveStoresTrimmedTextsCutToTheirWidths) {
  LoadThree();
  const std::string sixty(60, 's');
  std::vector<ConnectionRow> rows = RowsOf(connections_, 3);
  // Blanks go before the cut: "  TCPIP2 " becomes "TCPIP2" and then "TCPIP" at five letters, where
  // cutting first would leave "TCP".
  rows[0] = {"  TCPIP2 ", " Peña ", sixty, " 10.1.1.1 ", " 0080 "};
  ASSERT_TRUE(store_.SaveConfigurations(workDir(), connections_, count_, rows));
  // The ñ is stored as the single byte F1, not as UTF-8. The literal is split after it because the
  // "a" that follows is a hex digit and would be read as part of the escape.
  const Bytes expected = Expected(records_[0], 1,
                                  {"TCPIP",
                                   "Pe\xF1"
                                   "a",
                                   sixty.substr(0, 50), "10.1.1.1", 80});
  EXPECT_EQ(Slice(Decipher(Cfg()), 0, 315), expected);
}

TEST_F(ConnectionsStoreTest, PortTextsThatConvert) {
  struct Case {
    std::string text;
    int port;
  };
  const Case cases[] = {
      {"32767", 32767}, {"0080", 80}, {"-1", -1}, {"-32768", -32768}, {" 21 ", 21}};
  LoadThree();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<ConnectionRow> rows = RowsOf(connections_, 3);
    rows[2].port = c.text;
    ASSERT_TRUE(store_.SaveConfigurations(workDir(), connections_, count_, rows));
    // The third record starts at 2 * 315 = 630 and its port lies 159 bytes in, so the 16-bit value
    // is read at 789.
    EXPECT_EQ(GetInt16(Decipher(Cfg()), 2 * 315 + 159), c.port);
  }
}

TEST_F(ConnectionsStoreTest, PortTextsThatDoNotConvertFailTheSave) {
  // The first two lie one step outside the 16-bit range. A plus sign is refused although a minus
  // sign is accepted.
  const std::string cases[] = {"32768", "-32769", "", "   ", "abc", "8o", "1.5", "+80"};
  LoadThree();
  const Bytes cipherBefore = ReadBytes(Cfg());
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    sink_.messages.clear();
    std::vector<ConnectionRow> rows = RowsOf(connections_, 3);
    rows[1].port = text;
    EXPECT_FALSE(store_.SaveConfigurations(workDir(), connections_, count_, rows));
    ExpectUnchangedAfterFailure(cipherBefore, "puerto");
  }
}

TEST_F(ConnectionsStoreTest, TheCountDecidesHowManyRowsAreWritten) {
  LoadThree();
  const std::vector<ConnectionRow> rows = RowsOf(connections_, 3);

  ASSERT_TRUE(store_.SaveConfigurations(workDir(), connections_, 2, rows));
  EXPECT_EQ(Decipher(Cfg()), Concat({Expected(records_[0], 1, kA), Expected(records_[1], 2, kB)}))
      << "rows beyond the count are not written";

  ASSERT_TRUE(store_.SaveConfigurations(workDir(), connections_, 0, rows));
  EXPECT_TRUE(Decipher(Cfg()).empty()) << "a count of 0 writes an empty file, enciphered";
  ExpectEntries({"Qorconex.cfg"});
}

TEST_F(ConnectionsStoreTest, MissingRowsOrTooManyRecordsFailTheSave) {
  LoadThree();
  const Bytes cipherBefore = ReadBytes(Cfg());
  std::vector<ConnectionRow> rows = RowsOf(connections_, 2);
  EXPECT_FALSE(store_.SaveConfigurations(workDir(), connections_, 3, rows));
  ExpectUnchangedAfterFailure(cipherBefore, "Falta la fila 3");

  sink_.messages.clear();
  // There are as many rows as the count asks for, so the limit of 26 is the only reason left to
  // fail.
  rows.assign(27, RowsOf(connections_, 1)[0]);
  EXPECT_FALSE(store_.SaveConfigurations(workDir(), connections_, 27, rows));
  ExpectUnchangedAfterFailure(cipherBefore, "26");
}

}  // namespace
}  // namespace velmora::store::testing
