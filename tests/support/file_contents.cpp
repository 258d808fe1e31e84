#include "tests/support/file_contents.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <system_error>

namespace velmora::testing {
namespace {

// The program's paths are UTF-8; on Windows the narrow stream constructors
// would read them in the ANSI code page.
std::filesystem::path PathOf(const std::string& path) {
#ifdef _WIN32
  return std::filesystem::path(std::u8string(path.begin(), path.end()));
#else
  return path;
#endif
}

}  // namespace

void MakeOlder(const std::string& path, std::chrono::seconds age) {
  std::error_code error;
  const auto now = std::filesystem::file_time_type::clock::now();
  std::filesystem::last_write_time(PathOf(path), now - age, error);
  ASSERT_FALSE(error) << path << ": " << error.message();
}

std::optional<std::string> TryReadText(const std::string& path) {
  std::ifstream in(PathOf(path), std::ios::binary);
  if (!in) return std::nullopt;
  // read() rather than a stream iterator: a directory opens, and its read
  // error must end the loop, not throw.
  std::string text;
  char chunk[4096];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    text.append(chunk, static_cast<std::size_t>(in.gcount()));
  }
  return text;
}

std::string ReadText(const std::string& path) { return TryReadText(path).value_or(""); }

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  const std::string text = ReadText(path);
  return {text.begin(), text.end()};
}

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(PathOf(path), std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.close();
  if (!out) ADD_FAILURE() << "could not write " << path;
}

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  WriteText(path, std::string(bytes.begin(), bytes.end()));
}

bool Exists(const std::string& path) {
#ifdef _WIN32
  std::error_code error;
  return std::filesystem::exists(std::filesystem::symlink_status(PathOf(path), error));
#else
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0;
#endif
}

#ifndef _WIN32
unsigned PermissionBits(const std::string& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) return 0;
  return status.st_mode & 07777;
}

#endif

}  // namespace velmora::testing
