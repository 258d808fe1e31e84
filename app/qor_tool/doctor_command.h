#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace velmora::qor_tool {

// Exit code of a diagnosis that found something wrong.
inline constexpr int kExitDoctorFound = 1;

// Runs `qor doctor [CARPETA]` when args[0] (the arguments after the program
// name) is "doctor"; nothing otherwise. It tells which cipher library would
// be loaded and from where, whether both entry points are there, whether
// the key can be read and, given a working directory, whether its two record
// files come back the same through decipher, encipher and decipher, tried on
// copies in a private folder: the working directory itself is never written.
std::optional<int> RunDoctorCommand(const std::vector<std::string>& args, std::ostream& out,
                                    std::ostream& err);

// Its lines of the usage text.
void PrintDoctorUsage(std::ostream& stream);

}  // namespace velmora::qor_tool
