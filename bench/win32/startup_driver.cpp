// Start-up of velmora.exe beside the minimal window program, both started
// by this driver in one Wine session, alternately, RUNS times after one
// warm-up each: the time from CreateProcess until the program's window is on
// the screen and its thread waits for input (WaitForInputIdle). Prints the
// medians and their ratio; the target is velmora within 1.3 x the minimal.
//
//   bench_win32_startup.exe [RUNS]      (default 15)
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
  const std::wstring minimal = BesideMe(L"bench_win32_minimal.exe");
  const std::wstring velmora = BesideMe(L"velmora.exe");
  if (StartAndClose(minimal) < 0 || StartAndClose(velmora) < 0) {
    std::fputs("No se pudo arrancar bench_win32_minimal.exe o velmora.exe\n", stderr);
    return 1;
  }
  std::vector<double> minimalMs;
  std::vector<double> velmoraMs;
  for (int i = 0; i < runs; ++i) {
    minimalMs.push_back(StartAndClose(minimal));
    velmoraMs.push_back(StartAndClose(velmora));
  }
  if (std::count(minimalMs.begin(), minimalMs.end(), -1.0) +
          std::count(velmoraMs.begin(), velmoraMs.end(), -1.0) >
      0) {
    std::fputs("Una de las ejecuciones no mostró su ventana\n", stderr);
    return 1;
  }
  const double m = Median(minimalMs);
  const double v = Median(velmoraMs);
  std::printf("medians of %d runs, from CreateProcess to the window shown and idle\n", runs);
  std::printf("%-26s %10.1f ms\n", "minimal Win32 window", m);
  std::printf("%-26s %10.1f ms\n", "velmora.exe frmMain", v);
  std::printf("%-26s %10.2f\n", "ratio velmora/minimal", v / m);
  std::printf("target: ratio <= 1.30 (%s)\n", v / m <= 1.3 ? "met" : "NOT met");
  return 0;
}
