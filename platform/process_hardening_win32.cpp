#include <windows.h>

#include <vector>

#include "platform/process_hardening.h"

namespace velmora::platform {

bool MakeProcessUndumpable() {
  // No crash dialog, and no error report of this program for this user: a
  // report carries a dump of the process's memory, the key included.
  ::SetErrorMode(::GetErrorMode() | SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
  std::vector<wchar_t> program(MAX_PATH);
  for (;;) {
    const DWORD length =
        ::GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size()));
    if (length == 0) return false;
    if (length < program.size()) break;
    program.resize(program.size() * 2);
  }
  // Found at run time from the system folder: the error-reporting library
  // is not there on every system that runs the program.
  const HMODULE wer = ::LoadLibraryExW(L"wer.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (wer == nullptr) return false;
  using ExcludeApplication = HRESULT(WINAPI*)(PCWSTR program, BOOL allUsers);
  const auto exclude = reinterpret_cast<ExcludeApplication>(
      reinterpret_cast<void*>(::GetProcAddress(wer, "WerAddExcludedApplication")));
  const bool excluded = exclude != nullptr && exclude(program.data(), FALSE) == S_OK;
  ::FreeLibrary(wer);
  return excluded;
}

}  // namespace velmora::platform
