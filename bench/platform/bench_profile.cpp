// The profile calls on config.ini files up to the size limit: a small one as
// the QOR system leaves it, and the worst cases a read still accepts (the
// limit in lines of one byte; the limit in UTF-8 text with the key last).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/scratch_folder.h"
#include "platform/profile.h"

namespace {

using velmora::platform::kProfileSizeLimit;
using velmora::platform::ProfileRead;
using velmora::platform::ProfileWrite;

class IniFile {
 public:
  explicit IniFile(const std::string& contents) {
    folder_ = bench::MakeScratchFolder("velmora-bench-");
    path_ = folder_ + "/config.ini";
    contents_ = contents;
    Reset();
  }
  ~IniFile() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  IniFile(const IniFile&) = delete;
  IniFile& operator=(const IniFile&) = delete;

  void Reset() const {
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    out << contents_;
  }
  const std::string& path() const { return path_; }

 private:
  std::string folder_;
  std::string path_;
  std::string contents_;
};

std::string Small() {
  return "[Config]\r\nbuzon=entrada\r\nusuario=jperez\r\n\r\n[Red]\r\nk=1\r\n";
}

std::string LineBreaks() {
  const std::string head = "[Config]\n";
  return head + std::string(kProfileSizeLimit - head.size() - 10, '\n') + "usuario=j\n";
}

std::string Utf8KeyLast() {
  std::string text = "\xEF\xBB\xBF[Config]\n";
  const std::string line =
      "clave=Pe\xC3\xB1"
      "a\n";
  while (text.size() + line.size() + 20 < kProfileSizeLimit) text += line;
  return text + "usuario=j\n";
}

void Read(benchmark::State& state, const std::string& contents) {
  const IniFile ini(contents);
  for (auto _ : state) {
    benchmark::DoNotOptimize(ProfileRead("Config", "usuario", "", 255, ini.path()));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(contents.size()));
}

void Write(benchmark::State& state, const std::string& contents) {
  const IniFile ini(contents);
  for (auto _ : state) {
    // A value of the same length: the file stays at its size.
    if (!ProfileWrite("Config", "usuario", "k", ini.path())) {
      state.SkipWithError("write failed");
      break;
    }
  }
}

void BM_ReadSmall(benchmark::State& state) { Read(state, Small()); }
void BM_ReadLimitOfLineBreaks(benchmark::State& state) { Read(state, LineBreaks()); }
void BM_ReadLimitOfUtf8(benchmark::State& state) { Read(state, Utf8KeyLast()); }
void BM_WriteSmall(benchmark::State& state) { Write(state, Small()); }
void BM_WriteLimitOfLineBreaks(benchmark::State& state) { Write(state, LineBreaks()); }

}  // namespace

BENCHMARK(BM_ReadSmall);
BENCHMARK(BM_ReadLimitOfLineBreaks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLimitOfUtf8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteSmall)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteLimitOfLineBreaks)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
