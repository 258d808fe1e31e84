#pragma once

#include <istream>
#include <ostream>

namespace velmora::qor_tool {

// Exit codes of the qor tool.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitCipherFailure = 1;  // wrong key, damaged file, I/O
inline constexpr int kExitUsage = 2;
inline constexpr int kExitKeyProblem = 3;  // settings or key file unusable

// Runs the tool on `argv` (argv[0] is the program name): qor encrypt|decrypt
// [--settings FILE | --key-file FILE] SRC DST, qor init, qor show|set|diff
// DIR ..., qor backups DIR, qor restore DIR [ENTRY], qor --help. Results
// go to `out`, problems to `err`; the key is never written to either. `set
// --json -` reads its document from `in` (std::cin in the first form).
int RunQorTool(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
int RunQorTool(int argc, const char* const* argv, std::istream& in, std::ostream& out,
               std::ostream& err);

}  // namespace velmora::qor_tool
