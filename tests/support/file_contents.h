#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velmora::testing {

// Whole-file readers and writers. Both forms are byte for byte (binary mode):
// "Bytes" holds the content as unsigned bytes, "Text" as a std::string.

// The content, or nothing when the file cannot be opened: for the checks
// that must tell a missing file from an empty one.
std::optional<std::string> TryReadText(const std::string& path);
// The content; empty when the file cannot be read.
std::string ReadText(const std::string& path);
std::vector<std::uint8_t> ReadBytes(const std::string& path);

// Replaces the file's content; a failure to write fails the test.
void WriteText(const std::string& path, const std::string& text);
void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

// Sets the file's time of last change `age` before now; a failure fails the
// test.
void MakeOlder(const std::string& path, std::chrono::seconds age);

// Whether the entry exists (a dangling link counts).
bool Exists(const std::string& path);
#ifndef _WIN32
// Permission bits of the entry itself (st_mode & 07777); 0 when it is missing.
// (Windows has DACLs in their place: file_security.h.)
unsigned PermissionBits(const std::string& path);
#endif

}  // namespace velmora::testing
