// EncryptFile and DecryptFile on a full connections file (26 records of 315
// bytes), with the key cache cold (one Argon2id run per call) and warm (none).
// A warm call should cost well under 2 % of a cold one.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/scratch_folder.h"
#include "qor/qor.h"

namespace {

constexpr const char* kKey = "AbCdEfGh";
constexpr std::size_t kFileSize = 26 * 315;

// A scratch folder holding the plaintext and its enciphered form.
class BenchFiles {
 public:
  // ready_ stays false when the folder could not be made or EncryptFile returned 0, so callers
  // test ready() before using the paths.
  BenchFiles() {
    folder_ = bench::MakeScratchFolder("bench-qor-");
    if (!folder_.empty()) {
      // The stream is a temporary, closed at the end of this statement, so the bytes are in the
      // file before EncryptFile reads it.
      std::ofstream(plain(), std::ios::binary) << std::string(kFileSize, 'r');
      ready_ = EncryptFile(plain().c_str(), sealed().c_str(), kKey) != 0;
    }
  }
  ~BenchFiles() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  // A copy would remove the same folder a second time, while the other object still used it.
  BenchFiles(const BenchFiles&) = delete;
  BenchFiles& operator=(const BenchFiles&) = delete;

  bool ready() const { return ready_; }
  std::string plain() const { return folder_ + "/Qorconex.tmp"; }
  std::string sealed() const { return folder_ + "/Qorconex.cfg"; }
  std::string output() const { return folder_ + "/out"; }

 private:
  std::string folder_;
  bool ready_ = false;
};

enum class Cache { kCold, kWarm };

// Takes the derivation count read before the loop and averages the difference over the iterations:
// 50 derivations in 50 iterations show as 1. The memory figure is reported as it stands, not
// averaged.
void ReportCounters(benchmark::State& state, unsigned long long derivationsBefore) {
  state.counters["derivations"] =
      benchmark::Counter(static_cast<double>(qor_derivation_count() - derivationsBefore),
                         benchmark::Counter::kAvgIterations);
  state.counters["peak_rss"] = benchmark::Counter(
      bench::PeakMemoryBytes(), benchmark::Counter::kDefaults, benchmark::Counter::OneK::kIs1024);
}

// Runs `call`, which returns 0 on failure, on files made for this run alone. Cold empties the key
// cache before each call; warm fills it once with an untimed call.
template <typename Call>
void RunCipherCall(benchmark::State& state, Cache cache, Call call) {
  const BenchFiles files;
  if (!files.ready()) {
    state.SkipWithError("cannot prepare the files");
    return;
  }
  // Preparing the files already used kKey, so the cache is emptied to give both modes the same
  // start.
  qor_clear_key_cache();
  if (cache == Cache::kWarm && call(files) == 0) {
    state.SkipWithError("priming call failed");
    return;
  }
  // Read after the priming call, so that its derivation is not charged to the warm iterations.
  const auto before = qor_derivation_count();
  for (auto _ : state) {
    if (cache == Cache::kCold) {
      // Emptying the cache is kept out of the measured time.
      state.PauseTiming();
      qor_clear_key_cache();
      state.ResumeTiming();
    }
    if (call(files) == 0) {
      state.SkipWithError("cipher call failed");
      // SkipWithError does not leave the loop by itself.
      break;
    }
  }
  ReportCounters(state, before);
}

// Writes to output(), so the enciphered file the constructor prepared stays untouched.
int Encrypt(const BenchFiles& files) {
  return EncryptFile(files.plain().c_str(), files.output().c_str(), kKey);
}

int Decrypt(const BenchFiles& files) {
  return DecryptFile(files.sealed().c_str(), files.output().c_str(), kKey);
}

void BM_EncryptCold(benchmark::State& state) { RunCipherCall(state, Cache::kCold, Encrypt); }
void BM_EncryptWarm(benchmark::State& state) { RunCipherCall(state, Cache::kWarm, Encrypt); }
void BM_DecryptCold(benchmark::State& state) { RunCipherCall(state, Cache::kCold, Decrypt); }
void BM_DecryptWarm(benchmark::State& state) { RunCipherCall(state, Cache::kWarm, Decrypt); }

// Cold calls are shown in milliseconds and warm ones in microseconds, so compare the units before
// the figures.
BENCHMARK(BM_EncryptCold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncryptWarm)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecryptCold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecryptWarm)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
