#pragma once

#include <filesystem>
#include <random>
#include <string>

#ifdef _WIN32
#include <windows.h>
// After <windows.h>, which it needs.
#include <psapi.h>
#else
#include <stdlib.h>
#include <sys/resource.h>
#endif

// What the benchmarks need from the system: a fresh folder under the temp
// folder, and the process's peak memory.
namespace bench {

// The new folder's path; empty when none could be made.
inline std::string MakeScratchFolder(const std::string& prefix) {
  const std::string base = (std::filesystem::temp_directory_path() / prefix).string();
#ifdef _WIN32
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string candidate = base + std::to_string(random());
    std::error_code error;
    if (std::filesystem::create_directory(candidate, error)) return candidate;
  }
  return {};
#else
  std::string pattern = base + "XXXXXX";
  return ::mkdtemp(pattern.data()) ? pattern : std::string();
#endif
}

// Peak resident memory of the process in bytes (the peak working set on
// Windows).
inline double PeakMemoryBytes() {
#ifdef _WIN32
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof(counters);
  if (!::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof(counters))) return 0;
  return static_cast<double>(counters.PeakWorkingSetSize);
#else
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) * 1024.0;
#endif
}

}  // namespace bench
