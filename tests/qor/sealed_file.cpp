/*
 * Prepares enciphered files through the library itself, and reads or patches little-endian numbers
 * in a file image held as a string.
 */
#include "sealed_file.h"

#include <gtest/gtest.h>

#include "qor/qor.h"
#include "tests/support/file_contents.h"

namespace qor_test {

std::string SealFile(const velmora::testing::ScratchDirectory& folder, const std::string& name,
                     const std::string& plain, const char* key) {
  const std::string plainPath = folder.File(name + ".plain");
  const std::string sealedPath = folder.File(name);
  velmora::testing::WriteText(plainPath, plain);
  // A failure is recorded without ending the test, and the path is returned regardless.
  EXPECT_NE(EncryptFile(plainPath.c_str(), sealedPath.c_str(), key), 0) << "cannot seal " << name;
  return sealedPath;
}

std::string WithUint64(std::string bytes, std::size_t offset, std::uint64_t value) {
  for (std::size_t i = 0; i < 8; ++i) {
    // 0x0102 becomes 02 01 and six zero bytes; at() throws past the end.
    bytes.at(offset + i) = static_cast<char>(value >> (8 * i));
  }
  return bytes;
}

std::uint64_t Uint64At(const std::string& bytes, std::size_t offset) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < 8; ++i) {
    // Going through unsigned char keeps bytes from 0x80 up from being sign-extended.
    value |= std::uint64_t{static_cast<unsigned char>(bytes.at(offset + i))} << (8 * i);
  }
  return value;
}

}  // namespace qor_test
