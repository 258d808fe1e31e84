#include "tests/support/file_contents.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

namespace velmora::testing {

std::optional<std::string> TryReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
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
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.close();
  if (!out) ADD_FAILURE() << "could not write " << path;
}

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  WriteText(path, std::string(bytes.begin(), bytes.end()));
}

namespace {

// The entry itself, not what a link leads to (Windows has no such links here).
int StatusOf(const std::string& path, struct stat& status) {
#ifdef _WIN32
  return ::stat(path.c_str(), &status);
#else
  return ::lstat(path.c_str(), &status);
#endif
}

}  // namespace

bool Exists(const std::string& path) {
  struct stat status {};
  return StatusOf(path, status) == 0;
}

unsigned PermissionBits(const std::string& path) {
  struct stat status {};
  if (StatusOf(path, status) != 0) return 0;
  return status.st_mode & 07777;
}

}  // namespace velmora::testing
