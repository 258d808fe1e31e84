/*
 * Splits the process's wide command line and converts each argument to UTF-8; a failed split gives
 * an empty list.
 */
#include <windows.h>

#include "platform/program_arguments.h"
// After <windows.h>, which it needs.
#include <shellapi.h>

#include "platform/windows_text.h"

namespace velmora::platform {

std::vector<std::string> ProgramArguments(int /*argc*/, char** /*argv*/) {
  int count = 0;
  LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  if (wide == nullptr) return arguments;
  // No destructor frees the array, so a throwing conversion or push_back must release it here.
  try {
    for (int i = 0; i < count; ++i) arguments.push_back(Utf8FromWide(wide[i]));
  } catch (...) {
    ::LocalFree(wide);
    throw;
  }
  ::LocalFree(wide);
  return arguments;
}

}  // namespace velmora::platform
