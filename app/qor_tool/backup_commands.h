#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace velmora::qor_tool {

// Exit code of a listing or restore that could not be done.
inline constexpr int kExitBackupFailure = 4;

// Runs `qor backups DIR` or `qor restore DIR [COPIA]` (or their old names,
// copias and restaurar) when args[0] (the arguments after the program name)
// names one of them; nothing otherwise.
// Neither needs the key: the backups are never deciphered.
std::optional<int> RunBackupCommand(const std::vector<std::string>& args, std::ostream& out,
                                    std::ostream& err);

// Their lines of the usage text.
void PrintBackupUsage(std::ostream& stream);

}  // namespace velmora::qor_tool
