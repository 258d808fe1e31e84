#include <iostream>
#include <string>
#include <vector>

#include "platform/program_arguments.h"
#include "qor_tool.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args = velmora::platform::ProgramArguments(argc, argv);
  // No arguments at all (not even the program's name) is no command.
  if (args.empty()) return velmora::qor_tool::kExitUsage;
  std::vector<const char*> pointers;
  pointers.reserve(args.size());
  for (const std::string& arg : args) pointers.push_back(arg.c_str());
  return velmora::qor_tool::RunQorTool(static_cast<int>(pointers.size()), pointers.data(),
                                       std::cout, std::cerr);
}
