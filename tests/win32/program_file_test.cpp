// velmora.exe itself, as Windows sees the file and starts it: a GUI-subsystem
// program with its icon, version and common-controls manifest, which opens
// frmMain and ends when it is closed.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "input.h"
#include "win32/text.h"
#include "window/texts.h"

namespace velmora::win32::testing {
namespace {

std::wstring Program() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path);
  folder.resize(folder.find_last_of(L"\\/") + 1);
  return folder + L"velmora.exe";
}

// The architecture this test program is built for, as velmora.exe beside it.
#if defined(_M_X64) || defined(__x86_64__)
constexpr WORD kMachine = IMAGE_FILE_MACHINE_AMD64;
constexpr const char* kManifestArchitecture = "amd64";
#else
constexpr WORD kMachine = IMAGE_FILE_MACHINE_I386;
constexpr const char* kManifestArchitecture = "x86";
#endif

// How often `what` occurs in `text`.
std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

struct Found {
  DWORD process;
  HWND window = nullptr;
};

BOOL CALLBACK MatchProcess(HWND window, LPARAM data) {
  auto& found = *reinterpret_cast<Found*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == found.process && IsWindowVisible(window) && GetWindow(window, GW_OWNER) == nullptr) {
    found.window = window;
    return FALSE;
  }
  return TRUE;
}

std::string VersionString(const std::vector<char>& info, const wchar_t* name) {
  void* value = nullptr;
  UINT length = 0;
  const std::wstring key = std::wstring(L"\\StringFileInfo\\0C0A04E4\\") + name;
  if (!VerQueryValueW(info.data(), key.c_str(), &value, &length) || length == 0) return {};
  return Utf8(static_cast<const wchar_t*>(value));
}

TEST(ProgramFileTest, IsAWindowsProgramWithItsIconVersionAndManifest) {
  std::ifstream file(std::filesystem::path(Program()), std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(file), {}};
  ASSERT_GT(bytes.size(), 0x200U);
  IMAGE_DOS_HEADER dos{};
  std::memcpy(&dos, bytes.data(), sizeof dos);
  IMAGE_NT_HEADERS nt{};
  std::memcpy(&nt, bytes.data() + dos.e_lfanew, sizeof nt);
  EXPECT_EQ(nt.FileHeader.Machine, kMachine);
  EXPECT_EQ(nt.OptionalHeader.Subsystem, IMAGE_SUBSYSTEM_WINDOWS_GUI) << "no console window";

  HMODULE image = LoadLibraryExW(Program().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(image, nullptr);
  // The shell shows the icon group with the lowest number: the program's own.
  const auto* first = reinterpret_cast<const wchar_t*>(static_cast<ULONG_PTR>(1));
  const auto* groupIcon = reinterpret_cast<const wchar_t*>(static_cast<ULONG_PTR>(14));
  const auto* manifestType = reinterpret_cast<const wchar_t*>(static_cast<ULONG_PTR>(24));
  EXPECT_NE(FindResourceW(image, first, groupIcon), nullptr);
  HRSRC manifest = FindResourceW(image, first, manifestType);
  ASSERT_NE(manifest, nullptr);
  const std::string text(static_cast<const char*>(LockResource(LoadResource(image, manifest))),
                         SizeofResource(image, manifest));
  EXPECT_NE(text.find("Microsoft.Windows.Common-Controls"), std::string::npos);
  EXPECT_NE(text.find("version=\"6.0.0.0\""), std::string::npos);
  EXPECT_NE(text.find("<dpiAware"), std::string::npos);
  // The program and the common controls it asks for, both of its own
  // architecture: any other and it does not start (c000007b).
  EXPECT_EQ(Count(text, "processorArchitecture="), 2U) << text;
  EXPECT_EQ(Count(text, std::string("processorArchitecture=\"") + kManifestArchitecture + "\""), 2U)
      << text;
  FreeLibrary(image);

  const DWORD size = GetFileVersionInfoSizeW(Program().c_str(), nullptr);
  ASSERT_GT(size, 0U);
  std::vector<char> info(size);
  ASSERT_TRUE(GetFileVersionInfoW(Program().c_str(), 0, size, info.data()));
  EXPECT_EQ(VersionString(info, L"ProductName"), "Velmora");
  EXPECT_EQ(VersionString(info, L"FileDescription"), window::texts::kMainCaption);
  EXPECT_EQ(VersionString(info, L"OriginalFilename"), "velmora.exe");
}

TEST(ProgramFileTest, OpensFrmMainAndEndsWhenItIsClosed) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  std::wstring commandLine = L"\"" + Program() + L"\"";
  ASSERT_TRUE(CreateProcessW(Program().c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                             nullptr, nullptr, &startup, &process));
  EXPECT_EQ(WaitForInputIdle(process.hProcess, 30000), 0U);
  Found found{process.dwProcessId};
  for (int i = 0; i < 300 && found.window == nullptr; ++i) {
    EnumWindows(&MatchProcess, reinterpret_cast<LPARAM>(&found));
    if (found.window == nullptr) Sleep(10);
  }
  ASSERT_NE(found.window, nullptr);
  EXPECT_EQ(Text(found.window), window::texts::kMainCaption);
  EXPECT_EQ(ClassOf(found.window), "VelmoraForm");

  PostMessageW(found.window, WM_CLOSE, 0, 0);
  ASSERT_EQ(WaitForSingleObject(process.hProcess, 10000), WAIT_OBJECT_0);
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  EXPECT_EQ(code, 0U) << "closing the main window ends the program";
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
}

}  // namespace
}  // namespace velmora::win32::testing
