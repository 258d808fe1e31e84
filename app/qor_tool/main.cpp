#include <iostream>

#include "qor_tool.h"

#ifdef _WIN32
#include <windows.h>
// After <windows.h>, which it needs.
#include <shellapi.h>

#include <string>
#include <vector>

// The arguments in UTF-8, as every path inside the program: main()'s argv
// is in the ANSI code page, which cannot hold every file name.
int main() {
  int argc = 0;
  LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
  if (!wide) return velmora::qor_tool::kExitUsage;
  std::vector<std::string> args;
  for (int i = 0; i < argc; ++i) {
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
    std::string arg(length > 0 ? static_cast<std::size_t>(length) : 1, '\0');
    if (length > 0) {
      ::WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, arg.data(), length, nullptr, nullptr);
    }
    arg.resize(arg.size() - 1);  // the terminating NUL
    args.push_back(std::move(arg));
  }
  ::LocalFree(wide);
  std::vector<const char*> argv;
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  return velmora::qor_tool::RunQorTool(argc, argv.data(), std::cout, std::cerr);
}
#else
int main(int argc, char** argv) {
  return velmora::qor_tool::RunQorTool(argc, argv, std::cout, std::cerr);
}
#endif
