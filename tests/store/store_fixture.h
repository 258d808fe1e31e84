#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "store/failure_sink.h"
#include "store/file_key.h"
#include "store/work_store.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/test_key.h"

namespace velmora::store::testing {

inline constexpr const char* kKey = velmora::testing::kTestKey;
inline constexpr const char* kOtherKey = "ZyXwVuTs";

using Bytes = std::vector<std::uint8_t>;

// Keeps every failure message the store shows.
class RecordingSink : public FailureSink {
 public:
  void ShowFailure(const std::string& text) override { messages.push_back(text); }
  std::vector<std::string> messages;
};

// Puts `text` (ASCII or raw 8-bit) at `offset`, filled out with spaces to
// `width`: the layout written out by hand, independent of the store's code.
void PutField(Bytes& record, std::size_t offset, std::size_t width, const std::string& text);
void PutInt16(Bytes& record, std::size_t offset, int value);
int GetInt16(const Bytes& record, std::size_t offset);
Bytes Slice(const Bytes& bytes, std::size_t offset, std::size_t size);
Bytes Concat(const std::vector<Bytes>& parts);

// A parameters record whose every byte is set (seeded pattern), with the four
// shown fields holding readable texts.
Bytes ParametersPlain(unsigned seed);

// A connection record: seeded pattern with the five shown fields set.
struct ShownConnection {
  std::string type;
  std::string name;
  std::string server;
  std::string address;
  int port;
};
Bytes ConnectionPlain(unsigned seed, int recordNumber, const ShownConnection& shown);
// Sets the record number and the five shown fields, leaving every other byte.
void PutShown(Bytes& record, int recordNumber, const ShownConnection& shown);

// Enciphers / deciphers with the cipher library directly, as a fixture would
// be made by the QOR system itself.
void Encipher(const std::string& cfgPath, const Bytes& plain, const std::string& key = kKey);
Bytes Decipher(const std::string& cfgPath, const std::string& key = kKey);

// A working directory of its own, a store on it with kKey, and a sink.
class StoreTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return dir_.File(name); }
  const std::string& workDir() const { return dir_.path(); }
  // The directory holds exactly these names.
  void ExpectEntries(const std::vector<std::string>& names) const;

  velmora::testing::ScratchDirectory dir_;
  RecordingSink sink_;
  WorkStore store_{FileKey::FromText(kKey), sink_};
};

}  // namespace velmora::store::testing
