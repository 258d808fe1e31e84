// QOR.dll as a Windows caller sees it: exactly the plain export names, the
// __stdcall entry points, and declarations that <windows.h> cannot rename.

// First, on purpose: its EncryptFile and DecryptFile macros (for the system's
// EncryptFileA/W) must not turn our declarations into theirs.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <type_traits>
#include <vector>

#include "qor/qor.h"
#include "tests/support/file_contents.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/test_key.h"

namespace qor_test {
namespace {

using velmora::testing::ScratchDirectory;
using velmora::testing::TryReadText;
using velmora::testing::WriteText;

using Entry = int(__stdcall*)(const char*, const char*, const char*);
static_assert(std::is_same_v<decltype(&EncryptFile), Entry>);
static_assert(std::is_same_v<decltype(&DecryptFile), Entry>);

HMODULE Library() { return ::GetModuleHandleW(L"QOR.dll"); }

// The names of the DLL's export directory, in its order (sorted by name).
std::vector<std::string> ExportNames(HMODULE module) {
  const auto* base = reinterpret_cast<const unsigned char*>(module);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& entry =
      nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
  const auto* exports =
      reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + entry.VirtualAddress);
  const auto* names = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
  std::vector<std::string> result;
  for (DWORD i = 0; i < exports->NumberOfNames; ++i) {
    result.emplace_back(reinterpret_cast<const char*>(base + names[i]));
  }
  return result;
}

TEST(QorDllTest, ExportsThePlainNamesOnly) {
  HMODULE module = Library();
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(ExportNames(module),
            (std::vector<std::string>{"DecryptFile", "EncryptFile", "qor_clear_key_cache",
                                      "qor_derivation_count"}));
  for (const char* decorated : {"_EncryptFile@12", "EncryptFile@12", "EncryptFileA"}) {
    EXPECT_EQ(::GetProcAddress(module, decorated), nullptr) << decorated;
  }
}

TEST(QorDllTest, EntryPointsFoundByNameWorkAsStdcall) {
  using Generic = void (*)();
  const auto encrypt = reinterpret_cast<Entry>(
      reinterpret_cast<Generic>(::GetProcAddress(Library(), "EncryptFile")));
  const auto decrypt = reinterpret_cast<Entry>(
      reinterpret_cast<Generic>(::GetProcAddress(Library(), "DecryptFile")));
  ASSERT_NE(encrypt, nullptr);
  ASSERT_NE(decrypt, nullptr);
  ScratchDirectory folder;
  WriteText(folder.File("plain"), "records");
  // Many calls in a row: a caller and callee that disagreed on who pops the
  // arguments would wreck the stack long before the end.
  for (int i = 0; i < 50; ++i) {
    ASSERT_NE(encrypt(folder.File("plain").c_str(), folder.File("sealed").c_str(),
                      velmora::testing::kTestKey),
              0);
    ASSERT_NE(decrypt(folder.File("sealed").c_str(), folder.File("back").c_str(),
                      velmora::testing::kTestKey),
              0);
  }
  EXPECT_EQ(TryReadText(folder.File("back")), "records");
}

TEST(QorDllTest, DestinationsWithEitherSeparatorAreReplacedInTheirFolder) {
  ScratchDirectory folder;
  WriteText(folder.File("plain"), "records");
  std::string forward = folder.path() + "/sealed";
  const std::string backward = folder.path() + "\\sealed";
  for (const std::string& destination : {forward, backward}) {
    SCOPED_TRACE(destination);
    ASSERT_NE(
        EncryptFile(folder.File("plain").c_str(), destination.c_str(), velmora::testing::kTestKey),
        0);
    ASSERT_NE(
        DecryptFile(destination.c_str(), folder.File("back").c_str(), velmora::testing::kTestKey),
        0);
    EXPECT_EQ(TryReadText(folder.File("back")), "records");
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"back", "plain", "sealed"}));
  }
}

}  // namespace
}  // namespace qor_test
