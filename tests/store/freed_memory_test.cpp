// The key read from the settings file must leave no copy of itself in memory
// that the program gives back: freed blocks are reused and end up anywhere.
// This program replaces the global operator delete to look at every block
// before it is freed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "store/file_key.h"
#include "tests/support/file_contents.h"
#include "tests/support/scratch_directory.h"

namespace {

// Each block carries its size in front, so that unsized deletes can be looked
// at too; the header keeps the alignment operator new promises.
constexpr std::size_t kHeader = alignof(std::max_align_t);

// The byte patterns looked for, and whether a freed block held one. Plain
// globals: the hooks below run before and after any test.
std::vector<std::string>* watched = nullptr;
bool foundInFreedMemory = false;

void* Allocate(std::size_t size) {
  auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
  if (block == nullptr) throw std::bad_alloc();
  std::memcpy(block, &size, sizeof size);
  return block + kHeader;
}

void Release(void* memory) noexcept {
  if (memory == nullptr) return;
  auto* block = static_cast<unsigned char*>(memory) - kHeader;
  if (watched != nullptr && !foundInFreedMemory) {
    std::size_t size = 0;
    std::memcpy(&size, block, sizeof size);
    const std::string_view bytes(static_cast<const char*>(memory), size);
    for (const std::string& pattern : *watched) {
      if (bytes.find(pattern) != std::string_view::npos) foundInFreedMemory = true;
    }
  }
  std::free(block);
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* memory) noexcept { Release(memory); }
void operator delete[](void* memory) noexcept { Release(memory); }
void operator delete(void* memory, std::size_t) noexcept { Release(memory); }
void operator delete[](void* memory, std::size_t) noexcept { Release(memory); }

namespace velmora::store {
namespace {

constexpr std::string_view kKey = "QwErTyUi";

// `text` as bytes of `unitSize`-byte little-endian code units.
std::string Widened(std::string_view text, std::size_t unitSize) {
  std::string wide;
  for (const char c : text) {
    wide.push_back(c);
    wide.append(unitSize - 1, '\0');
  }
  return wide;
}

TEST(FreedMemoryTest, ReadingTheKeyLeavesNoCopyInFreedMemory) {
  struct Case {
    const char* name;
    std::string contents;
  };
  const std::string lines = "[Cipher]\r\nFileKey=" + std::string(kKey) + "\r\n";
  const Case cases[] = {
      {"8-bit text", lines},
      {"UTF-8 text", "\xEF\xBB\xBF" + lines},
      {"UTF-16 text", "\xFF\xFE" + Widened(lines, 2)},
      // Enough lines that every buffer of the read is on the heap.
      {"a long file", "[Otros]\r\n" + std::string(4096, ';') + "\r\n" + lines},
  };
  std::vector<std::string> patterns = {std::string(kKey), Widened(kKey, 2), Widened(kKey, 4)};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    velmora::testing::ScratchDirectory scratch;
    const std::string path = scratch.File("velmora.ini");
    velmora::testing::WriteText(path, c.contents);
    foundInFreedMemory = false;
    watched = &patterns;
    bool valid = false;
    {
      const FileKey key = FileKey::FromSettingsFile(path);
      valid = key.valid();
    }
    watched = nullptr;
    EXPECT_TRUE(valid) << "the key was read";
    EXPECT_FALSE(foundInFreedMemory) << "a freed block held the key";
  }
}

}  // namespace
}  // namespace velmora::store
