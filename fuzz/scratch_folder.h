#pragma once

#include <string>
#include <string_view>

namespace velmora::fuzz {

// A folder of this process under $TMPDIR (or /tmp), made at first use and
// removed with its content at exit. The targets run their file calls in it.
const std::string& ScratchFolder();

// ScratchFolder() + "/" + name
std::string ScratchFile(std::string_view name);

// The file's content is `bytes`; false when it cannot be written.
bool WriteWholeFile(const std::string& path, std::string_view bytes);

// The file's content, or false when it cannot be read (missing included).
bool ReadWholeFile(const std::string& path, std::string& bytes);

// Stops the run as a crash: a broken property, for libFuzzer to report.
[[noreturn]] void Broken(const char* property);

}  // namespace velmora::fuzz
