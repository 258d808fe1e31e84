#pragma once

#include <ostream>

namespace qor_tool {

// Exit codes of the qor tool.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitCipherFailure = 1;  // wrong key, damaged file, I/O
inline constexpr int kExitUsage = 2;
inline constexpr int kExitKeyProblem = 3;  // settings or key file unusable

// Runs the tool on `argv` (argv[0] is the program name): qor encrypt|decrypt
// [--settings FILE | --key-file FILE] SRC DST, qor init, qor copias DIR, qor
// restaurar DIR [ENTRY], qor --help. Results
// go to `out`, problems to `err`; the key is never written to either.
int RunQorTool(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace qor_tool
