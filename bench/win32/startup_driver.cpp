// Start-up of velmora.exe beside two yardsticks, all started by this driver
// in one Wine session, in turn, RUNS times after one warm-up each: the time
// from CreateProcess until the program's window is on the screen and its
// thread waits for input (WaitForInputIdle). The yardsticks are the minimal
// window program and the fair floor (the same window with velmora.exe's
// imports, manifest, COM and common controls: what it cannot start without).
// Prints the medians and the ratios; the target is velmora within 1.3 x the
// fair floor.
//
//   bench_win32_startup.exe [RUNS [PROGRAM.exe...]]      (default 15)
//
// Further programs beside the driver (another build of velmora.exe, say)
// are timed in the same turns, each against the fair floor.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::wstring BesideMe(const wchar_t* name) {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path);
  folder.resize(folder.find_last_of(L"\\/") + 1);
  return folder + name;
}

struct Found {
  DWORD process;
  HWND window = nullptr;
};

BOOL CALLBACK MatchProcess(HWND window, LPARAM data) {
  auto& found = *reinterpret_cast<Found*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == found.process && IsWindowVisible(window) && GetWindow(window, GW_OWNER) == nullptr) {
    found.window = window;
    return FALSE;
  }
  return TRUE;
}

// Milliseconds until the program shows its window and waits for input; -1
// when it does not start or show within 30 s.
double StartAndClose(const std::wstring& program) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  std::wstring commandLine = L"\"" + program + L"\"";
  const auto started = std::chrono::steady_clock::now();
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      nullptr, &startup, &process)) {
    return -1;
  }
  double elapsed = -1;
  Found found{process.dwProcessId};
  if (WaitForInputIdle(process.hProcess, 30000) == 0) {
    // Idle means the message loop runs; the window must be up by then too.
    for (int i = 0; i < 3000 && found.window == nullptr; ++i) {
      EnumWindows(&MatchProcess, reinterpret_cast<LPARAM>(&found));
      if (found.window == nullptr) Sleep(1);
    }
    if (found.window != nullptr) {
      elapsed =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
              .count();
    }
  }
  if (found.window != nullptr) PostMessageW(found.window, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0) {
    TerminateProcess(process.hProcess, 1);
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return elapsed;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  struct Program {
    const wchar_t* file;
    const char* label;
    std::vector<double> ms;
  };
  std::vector<Program> programs{{L"bench_win32_minimal.exe", "minimal Win32 window", {}},
                                {L"bench_win32_floor.exe", "fair floor", {}},
                                {L"velmora.exe", "velmora.exe frmMain", {}}};
  std::vector<std::wstring> extraFiles;
  std::vector<std::string> extraLabels;
  for (int i = 2; i < argc; ++i) {
    extraLabels.emplace_back(argv[i]);
    extraFiles.emplace_back(extraLabels.back().begin(), extraLabels.back().end());
  }
  for (std::size_t i = 0; i < extraFiles.size(); ++i) {
    programs.push_back({extraFiles[i].c_str(), extraLabels[i].c_str(), {}});
  }
  for (const Program& program : programs) {
    if (StartAndClose(BesideMe(program.file)) < 0) {
      std::fprintf(stderr, "No se pudo arrancar %ls\n", program.file);
      return 1;
    }
  }
  for (int i = 0; i < runs; ++i) {
    for (Program& program : programs) program.ms.push_back(StartAndClose(BesideMe(program.file)));
  }
  for (const Program& program : programs) {
    if (std::count(program.ms.begin(), program.ms.end(), -1.0) > 0) {
      std::fprintf(stderr, "Una de las ejecuciones de %ls no mostró su ventana\n", program.file);
      return 1;
    }
  }
  const double minimal = Median(programs[0].ms);
  const double floor = Median(programs[1].ms);
  const double velmora = Median(programs[2].ms);
  std::printf("medians of %d runs, from CreateProcess to the window shown and idle\n", runs);
  for (const Program& program : programs) {
    std::printf("%-26s %10.1f ms\n", program.label, Median(program.ms));
  }
  std::printf("%-26s %10.2f\n", "ratio velmora/minimal", velmora / minimal);
  std::printf("%-26s %10.2f\n", "ratio velmora/fair floor", velmora / floor);
  for (std::size_t i = 3; i < programs.size(); ++i) {
    std::printf("ratio %-20s %10.2f\n", (std::string(programs[i].label) + "/floor").c_str(),
                Median(programs[i].ms) / floor);
  }
  std::printf("target: ratio to the fair floor <= 1.30 (%s)\n",
              velmora / floor <= 1.3 ? "met" : "NOT met");
  return 0;
}
