// One change of one connection's server, made two ways on the same sample
// working directory: `qor set` in-process (its load on private copies, the
// change check, the backup, the write of Qorconex.cfg alone) and the
// window's load then Grabar (its load enciphering both files anew, the
// check, the backup, the three writes). The key cache is emptied before each
// iteration, so both pay their key derivations as a fresh process does;
// "derivations" counts them.

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/sample_directory.h"
#include "bench/scratch_folder.h"
#include "qor/qor.h"
#include "qor_tool.h"
#include "store/file_key.h"
#include "window/frmMain.h"
#include "window/memory/main_view.h"

namespace {

constexpr const char* kKey = "AbCdEfGh";

class Sink : public velmora::store::FailureSink {
 public:
  void ShowFailure(const std::string& text) override { last = text; }
  std::string last;
};

void SetVariable(const char* name, const std::string& value) {
#ifdef _WIN32
  _putenv_s(name, value.c_str());
#else
  setenv(name, value.c_str(), 1);
#endif
}

// A sample working directory, a key file and a data folder of their own.
class Fixture {
 public:
  Fixture() : root_(bench::MakeScratchFolder("velmora-bench-set-")) {
    dir_ = root_ + "/trabajo";
    keyFile_ = root_ + "/clave.txt";
    std::ofstream(keyFile_) << kKey << '\n';
    SetVariable(
#ifdef _WIN32
        "LOCALAPPDATA",
#else
        "XDG_DATA_HOME",
#endif
        root_ + "/datos");
    Sink sink;
    ok_ = velmora::app::WriteSampleDirectory(dir_, velmora::store::FileKey::FromText(kKey), sink,
                                             false) == velmora::app::SampleOutcome::kWritten;
  }
  ~Fixture() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  Fixture(const Fixture&) = delete;
  Fixture& operator=(const Fixture&) = delete;

  bool ok() const { return ok_; }
  const std::string& dir() const { return dir_; }
  const std::string& keyFile() const { return keyFile_; }

 private:
  std::string root_;
  std::string dir_;
  std::string keyFile_;
  bool ok_ = false;
};

// Alternates between two servers so that every iteration is a change.
std::string ServerFor(int iteration) {
  return iteration % 2 == 0 ? "ftp.uno.example" : "ftp.dos.example";
}

// One change: sets `server` as connection 1's server in the fixture's
// directory, resuming the timing once its own set-up is done. Returns false,
// having said why through `state`, to stop.
using Change = bool (*)(const Fixture& fixture, const std::string& server, benchmark::State& state);

// Makes one change an iteration on one sample directory, the key cache emptied
// first with the timing paused, and reports the key derivations an iteration.
void MeasureChanges(benchmark::State& state, Change change) {
  const Fixture fixture;
  if (!fixture.ok()) {
    state.SkipWithError("no sample directory");
    return;
  }
  const unsigned long long before = qor_derivation_count();
  int iteration = 0;
  for (auto _ : state) {
    state.PauseTiming();
    qor_clear_key_cache();
    if (!change(fixture, ServerFor(iteration++), state)) break;
  }
  state.counters["derivations"] = benchmark::Counter(
      static_cast<double>(qor_derivation_count() - before), benchmark::Counter::kAvgIterations);
}

bool QorSetServer(const Fixture& fixture, const std::string& server, benchmark::State& state) {
  const std::string assignment = "connection.1.server=" + server;
  const std::vector<const char*> argv{"qor",
                                      "set",
                                      fixture.dir().c_str(),
                                      "--key-file",
                                      fixture.keyFile().c_str(),
                                      assignment.c_str()};
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  state.ResumeTiming();
  if (velmora::qor_tool::RunQorTool(static_cast<int>(argv.size()), argv.data(), in, out, err) !=
      0) {
    state.SkipWithError(err.str().c_str());
    return false;
  }
  return true;
}

bool WindowGrabarServer(const Fixture& fixture, const std::string& server,
                        benchmark::State& state) {
  velmora::window::MemoryMainView view;
  velmora::window::frmMain form(view, velmora::store::FileKey::FromText(kKey));
  view.Open(form);
  view.QueueFolder(fixture.dir());
  state.ResumeTiming();
  form.cmdExaminar_Click();
  velmora::store::ConnectionRow row = view.listView().Row(1);
  row.server = server;
  view.listView().SetRow(1, row);
  view.toolbar().Click(1);
  if (view.messages().size() != 1) {
    state.SkipWithError(view.messages().empty() ? "no message" : view.messages()[0].text.c_str());
    return false;
  }
  return true;
}

void BM_QorSetOneConnection(benchmark::State& state) { MeasureChanges(state, QorSetServer); }

void BM_WindowGrabarOneConnection(benchmark::State& state) {
  MeasureChanges(state, WindowGrabarServer);
}

BENCHMARK(BM_QorSetOneConnection)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowGrabarOneConnection)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
