// The record loads on arbitrary plaintexts: the bytes are enciphered as both
// Qorconf.cfg and Qorconex.cfg, then loaded through the store as the window
// does, and shown as the window shows them. Then a save as the window makes
// it: a backup first, and after every save that succeeds the newest backup
// holds the files exactly as they were before it.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "qor/qor.h"
#include "scratch_folder.h"
#include "store/backup.h"
#include "store/connections.h"
#include "store/failure_sink.h"
#include "store/file_key.h"
#include "store/file_state.h"
#include "store/parameters_record.h"
#include "store/text.h"
#include "store/work_store.h"
#include "window/list_row.h"

namespace {

using velmora::fuzz::Broken;
using namespace velmora::store;

// Both the enciphering of the input files and the store's FileKey start from this text; with two
// different keys no load could give the plaintext back.
constexpr const char* kKey = "AbCdEfGh";

// Counts messages in place of showing them. The load checks read count before and after a call to
// learn whether that call reported anything.
class CountingSink : public FailureSink {
 public:
  void ShowFailure(const std::string& text) override {
    if (text.empty()) Broken("a failure message says something");
    ++count;
  }
  int count = 0;
};

// Reads as many bytes of plain as the record has, with no bounds check, so a caller must first
// know from plain's size that the record lies inside it.
bool SameBytes(std::string_view plain, std::size_t offset, const auto& record) {
  return std::equal(record.begin(), record.end(),
                    reinterpret_cast<const std::uint8_t*>(plain.data()) + offset);
}

// What the window shows of the texts: trimmed, upper-cased, counted.
void Show(const std::string& text) {
  const std::string trimmed = TrimSpaces(text);
  static_cast<void>(UpperCaseAnsi(trimmed));
  if (CodePointCount(trimmed) < 0) Broken("a text has a length");
}

void LoadParameters(WorkStore& store, CountingSink& sink, std::string_view plain) {
  ParametersRecord record;
  const int messages = sink.count;
  const bool loaded = store.GetParameters(velmora::fuzz::ScratchFolder(), record);
  if (loaded != (plain.size() >= ParametersRecord::kSize)) Broken("parameters load iff complete");
  // Equal sides break the rule: true and true is a load that worked yet showed a message, false
  // and false one that failed in silence.
  if (loaded == (sink.count != messages)) Broken("a failed load, and only that, shows a message");
  if (!loaded) return;
  if (!SameBytes(plain, 0, record.bytes())) Broken("the record is the plaintext's first bytes");
  for (const std::string& text :
       {record.User(), record.Password(), record.RasUser(), record.RasPassword()}) {
    Show(text);
  }
  ParametersRecord again;
  if (!store.GetParameters(velmora::fuzz::ScratchFolder(), again) ||
      again.bytes() != record.bytes()) {
    Broken("a load enciphers back what it read");
  }
}

void LoadConnections(WorkStore& store, CountingSink& sink, std::string_view plain) {
  Connections connections{};
  // No number of records is -1, so a load that succeeds without setting count is caught below.
  int count = -1;
  const int messages = sink.count;
  const bool loaded = store.GetConfigurations(velmora::fuzz::ScratchFolder(), connections, count);
  // Integer division drops an incomplete last record: two and a half records of plaintext count as
  // 2, and less than one as 0, which still has to load.
  const std::size_t records = plain.size() / ConnectionRecord::kSize;
  if (loaded != (records <= static_cast<std::size_t>(kMaxConnections))) {
    Broken("connections load iff at most the slots");
  }
  if (loaded == (sink.count != messages)) Broken("a failed load, and only that, shows a message");
  if (!loaded) return;
  if (count != static_cast<int>(records)) Broken("the count is the number of whole records");
  for (int slot = 0; slot < count; ++slot) {
    const ConnectionRecord& record = connections[static_cast<std::size_t>(slot)];
    // Slot 2 is compared from byte 2 * kSize; count, already checked against the whole records in
    // plain, keeps the range inside it.
    if (!SameBytes(plain, static_cast<std::size_t>(slot) * ConnectionRecord::kSize,
                   record.bytes())) {
      Broken("a slot is its record's bytes");
    }
    const ConnectionRow row = velmora::window::ListRowOf(record);
    for (const std::string& text :
         {row.type, row.connectionName, row.server, row.address, row.port}) {
      Show(text);
    }
  }
}

// The backup Grabar makes, then the parameters save; when the save succeeds,
// the newest entry is the one made before it and holds the files as they
// were.
void SaveWithBackup(WorkStore& store) {
  const std::string workDir = velmora::fuzz::ScratchFolder();
  const Backups backups(velmora::fuzz::ScratchFile("datos"));
  // Read before the save, since it serves twice: as the content Make keeps and as the reference
  // for the comparison at the end.
  const WorkFilesState before = WorkFilesState::Read(workDir);
  std::string entry;
  if (!backups.Make(before, entry).ok() || entry.empty()) Broken("the files can be kept");
  ParametersRecord record;
  // A plaintext too short for a parameters record ends the check here, with only the making of the
  // backup tested.
  if (!store.GetParameters(workDir, record)) return;
  if (!store.SaveParameters(workDir, record, "usuario", "clave", "", "")) return;
  std::vector<BackupEntry> entries;
  if (!backups.List(workDir, entries).ok() || entries.empty() || entries.back().name != entry) {
    Broken("the newest backup is the one made before the save");
  }
  std::array<KeptFile, kWorkFileCount> kept{};
  if (!backups.Read(workDir, entry, kept).ok()) Broken("the newest backup reads back");
  for (std::size_t i = 0; i < kWorkFileCount; ++i) {
    const WorkFileState& file = before.file(i);
    const bool present = file.kind == velmora::platform::FileKind::kRegular;
    // Bytes are compared only for a file that was there as a regular file; for any other, not
    // being marked present is enough.
    if (kept[i].present != present || (present && kept[i].bytes != file.bytes)) {
      Broken("the newest backup holds the files as they were before the save");
    }
  }
}

}  // namespace

// The save comes last because it may change the files, while the two loads compare them with
// plain. A setup step that fails returns 0, so trouble writing the scratch files is not reported
// as a broken property.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view plain(reinterpret_cast<const char*>(data), size);
  const std::string source = velmora::fuzz::ScratchFile("plain.bin");
  if (!velmora::fuzz::WriteWholeFile(source, plain)) return 0;
  for (const char* name : {"Qorconf.cfg", "Qorconex.cfg"}) {
    if (EncryptFile(source.c_str(), velmora::fuzz::ScratchFile(name).c_str(), kKey) == 0) return 0;
  }
  CountingSink sink;
  WorkStore store(FileKey::FromText(kKey), sink);
  LoadParameters(store, sink, plain);
  LoadConnections(store, sink, plain);
  SaveWithBackup(store);
  return 0;
}
