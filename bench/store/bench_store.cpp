// Load (GetParameters, GetConfigurations, GetMailUser) then save (the three
// saves) on a working directory of 26 connections, the way one load and one
// save of the window run them. The cold run starts each iteration with an
// empty key cache, as a fresh process does; the warm run shows the time
// beyond the key derivations. The runs "WithBackup" add what the window adds
// around them: the files' state taken after the load, compared before the
// save, the backup kept (pruned to the last 20 once they are there), and the
// state taken again after the save; their difference from the plain runs is
// the cost of the additions. Every cycle deciphers what it enciphered once
// more to check it; the last run times one such call alone.

#include <benchmark/benchmark.h>

#include <stdlib.h>
#ifndef _WIN32
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/scratch_folder.h"
#include "qor/qor.h"
#include "store/backup.h"
#include "store/file_state.h"
#include "store/text.h"
#include "store/work_store.h"

#ifndef _WIN32
namespace {
// The program's fsync() calls, the cipher library's included.
unsigned long long fsyncCalls = 0;
}  // namespace

// Stands in for the C library's in this program: counted, then made.
extern "C" int fsync(int fd) {
  ++fsyncCalls;
  return static_cast<int>(::syscall(SYS_fsync, fd));
}
#endif

namespace {

using velmora::store::Backups;
using velmora::store::ConnectionRow;
using velmora::store::Connections;
using velmora::store::FileKey;
using velmora::store::ParametersRecord;
using velmora::store::WorkFilesState;
using velmora::store::WorkStore;

constexpr const char* kKey = "AbCdEfGh";

class FailureCollector : public velmora::store::FailureSink {
 public:
  void ShowFailure(const std::string& text) override { last = text; }
  std::string last;
};

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

std::string NewTemporaryFolder() { return bench::MakeScratchFolder("velmora-bench-"); }

// A folder of its own for the backups, removed afterwards.
class DataFolder {
 public:
  DataFolder() : path_(NewTemporaryFolder()) {}
  ~DataFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// A working directory with both record files and config.ini.
class WorkDirectory {
 public:
  WorkDirectory() {
    path_ = NewTemporaryFolder();
    std::vector<std::uint8_t> parameters(ParametersRecord::kSize);
    for (std::size_t i = 0; i < parameters.size(); ++i)
      parameters[i] = static_cast<std::uint8_t>(i * 7);
    Seal("Qorconf.cfg", parameters);

    Connections slots{};
    std::vector<std::uint8_t> connections;
    for (int i = 0; i < velmora::store::kMaxConnections; ++i) {
      auto& slot = slots[static_cast<std::size_t>(i)];
      slot.SetRecordNumber(static_cast<std::int16_t>(i + 1));
      slot.SetType("TCP");
      slot.SetConnectionName("Conexión " + std::to_string(i + 1));
      slot.SetServer("servidor" + std::to_string(i + 1) + ".example");
      slot.SetAddress("10.0.0." + std::to_string(i + 1));
      slot.SetPort(static_cast<std::int16_t>(8000 + i));
      connections.insert(connections.end(), slot.bytes().begin(), slot.bytes().end());
    }
    Seal("Qorconex.cfg", connections);
    std::ofstream(path_ + "/config.ini") << "[Config]\r\nusuario=operador\r\n";
  }
  ~WorkDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  WorkDirectory(const WorkDirectory&) = delete;
  WorkDirectory& operator=(const WorkDirectory&) = delete;

  const std::string& path() const { return path_; }

 private:
  void Seal(const std::string& name, const std::vector<std::uint8_t>& plain) const {
    const std::string plainPath = path_ + "/plain";
    WriteFile(plainPath, plain);
    const int sealed = ::EncryptFile(plainPath.c_str(), (path_ + "/" + name).c_str(), kKey);
    std::filesystem::remove(plainPath);
    // A directory that failed to seal would time a failing load.
    if (sealed == 0) throw std::runtime_error("cannot encipher " + name);
  }

  std::string path_;
};

std::vector<ConnectionRow> RowsOf(const Connections& connections, int count) {
  using velmora::store::TrimSpaces;
  std::vector<ConnectionRow> rows;
  for (int i = 0; i < count; ++i) {
    const auto& slot = connections[static_cast<std::size_t>(i)];
    rows.push_back({TrimSpaces(slot.Type()), TrimSpaces(slot.ConnectionName()),
                    TrimSpaces(slot.Server()), TrimSpaces(slot.Address()),
                    std::to_string(slot.Port())});
  }
  return rows;
}

// The window's additions, as its save guard runs them; nullptr: none.
struct Additions {
  const Backups* backups = nullptr;
  WorkFilesState remembered;
};

bool CheckAndKeep(Additions& additions, const std::string& dir, FailureCollector& sink) {
  const WorkFilesState now = WorkFilesState::Read(dir);
  if (!now.ChangesSince(additions.remembered).empty()) {
    sink.last = "the files changed under the benchmark";
    return false;
  }
  std::string entry;
  if (velmora::platform::Result kept = additions.backups->Make(now, entry); !kept) {
    sink.last = kept.reason();
    return false;
  }
  return true;
}

void Remember(Additions& additions, const std::string& dir) {
  if (additions.backups == nullptr) return;
  additions.remembered = WorkFilesState::Read(dir);
  additions.remembered.DropContents();
}

bool LoadAndSave(WorkStore& store, const std::string& dir, Additions& additions,
                 FailureCollector& sink) {
  ParametersRecord parameters;
  Connections connections{};
  int count = 0;
  if (!store.GetParameters(dir, parameters) || !store.GetConfigurations(dir, connections, count)) {
    return false;
  }
  const std::string mailUser = store.GetMailUser(dir);
  Remember(additions, dir);
  if (additions.backups != nullptr && !CheckAndKeep(additions, dir, sink)) return false;
  using velmora::store::TrimSpaces;
  const bool saved =
      store.SaveParameters(dir, parameters, TrimSpaces(parameters.User()),
                           TrimSpaces(parameters.Password()), TrimSpaces(parameters.RasUser()),
                           TrimSpaces(parameters.RasPassword())) &&
      store.SaveConfigurations(dir, connections, count, RowsOf(connections, count)) &&
      store.SaveMailUser(dir, mailUser);
  store.FlushWorkDir(dir);
  if (saved) Remember(additions, dir);
  return saved;
}

void RunLoadAndSave(benchmark::State& state, bool coldKeyCache, bool withBackup) {
  const WorkDirectory dir;
  const DataFolder data;
  const Backups backups(data.path());
  Additions additions;
  if (withBackup) additions.backups = &backups;
  FailureCollector sink;
  WorkStore store(FileKey::FromText(kKey), sink);
  const unsigned long long derivationsBefore = qor_derivation_count();
#ifndef _WIN32
  const unsigned long long fsyncsBefore = fsyncCalls;
#endif
  for (auto _ : state) {
    if (coldKeyCache) {
      state.PauseTiming();
      qor_clear_key_cache();
      state.ResumeTiming();
    }
    if (!LoadAndSave(store, dir.path(), additions, sink)) {
      state.SkipWithError(sink.last.c_str());
      break;
    }
  }
#ifndef _WIN32
  // The flushes of one load and save.
  state.counters["flushes"] = benchmark::Counter(static_cast<double>(fsyncCalls - fsyncsBefore),
                                                 benchmark::Counter::kAvgIterations);
#endif
  state.counters["derivations"] =
      benchmark::Counter(static_cast<double>(qor_derivation_count() - derivationsBefore),
                         benchmark::Counter::kAvgIterations);
}

void BM_LoadAndSaveColdKeyCache(benchmark::State& state) { RunLoadAndSave(state, true, false); }
void BM_LoadAndSaveWarmKeyCache(benchmark::State& state) { RunLoadAndSave(state, false, false); }
void BM_LoadAndSaveColdKeyCacheWithBackup(benchmark::State& state) {
  RunLoadAndSave(state, true, true);
}
void BM_LoadAndSaveWarmKeyCacheWithBackup(benchmark::State& state) {
  RunLoadAndSave(state, false, true);
}

// One DecryptFile of the 26-connection file, key derived already: what the
// check of each encipherment adds to a cycle, besides copying the file.
// A load and a save make four such checks.
void BM_VerifyingDecipherWarmKeyCache(benchmark::State& state) {
  const WorkDirectory dir;
  const std::string sealed = dir.path() + "/Qorconex.cfg";
  const std::string plain = dir.path() + "/Qorconex.tmp";
  for (auto _ : state) {
    if (::DecryptFile(sealed.c_str(), plain.c_str(), kKey) == 0) {
      state.SkipWithError("cannot decipher");
      break;
    }
    std::filesystem::remove(plain);
  }
}

BENCHMARK(BM_LoadAndSaveColdKeyCache)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAndSaveWarmKeyCache)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAndSaveColdKeyCacheWithBackup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAndSaveWarmKeyCacheWithBackup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VerifyingDecipherWarmKeyCache)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
