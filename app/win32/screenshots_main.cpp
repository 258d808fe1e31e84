// Pictures of both windows for the README, drawn by Wine:
//   velmora-screenshots.exe WORKING_DIRECTORY OUTPUT_FOLDER
// opens frmMain on the working directory (the folder browser answers with
// it), clicks the second row, saves frmMain.bmp, then opens the edit dialog
// on that row and saves frmUpdate.bmp. scripts/win32-screenshots.sh turns them into PNG.
#include <windows.h>
// After windows.h, on whose definitions they build.
#include <commctrl.h>
#include <objbase.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "store/file_key.h"
#include "win32/dialogs.h"
#include "win32/main_window.h"
#include "win32/message_loop.h"
#include "win32/text.h"
#include "window/texts.h"

namespace {

using velmora::win32::Dialogs;

// Answers the folder browser with one folder; prints any message box.
class FixedFolder final : public Dialogs {
 public:
  explicit FixedFolder(std::string folder) : folder_(std::move(folder)) {}
  velmora::window::MessageResult ShowMessage(HWND /*owner*/, const std::string& text,
                                             velmora::window::MessageIcon /*icon*/,
                                             velmora::window::MessageButtons /*buttons*/,
                                             const std::string& /*title*/) override {
    std::fprintf(stderr, "%s\n", text.c_str());
    return velmora::window::MessageResult::kOk;
  }
  std::optional<std::string> BrowseForFolder(HWND /*owner*/, const std::string& /*prompt*/,
                                             unsigned /*flags*/) override {
    return folder_;
  }

 private:
  std::string folder_;
};

// Lets Wine draw everything that is pending.
void Settle() {
  for (int round = 0; round < 5; ++round) {
    velmora::win32::PumpPendingMessages();
    Sleep(100);
  }
}

// The window as the screen shows it, frame and caption included, as a
// 24-bit BMP file.
bool SaveWindow(HWND window, const std::string& path) {
  RedrawWindow(window, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Settle();
  RECT rect{};
  GetWindowRect(window, &rect);
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
  SelectObject(memory, previous);

  BITMAPINFOHEADER info{};
  info.biSize = sizeof info;
  info.biWidth = width;
  info.biHeight = height;
  info.biPlanes = 1;
  info.biBitCount = 24;
  info.biCompression = BI_RGB;
  const int stride = (width * 3 + 3) & ~3;
  std::vector<char> pixels(static_cast<std::size_t>(stride) * static_cast<std::size_t>(height));
  GetDIBits(memory, bitmap, 0, static_cast<UINT>(height), pixels.data(),
            reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);

  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;  // "BM"
  file.bfOffBits = sizeof file + sizeof info;
  file.bfSize = static_cast<DWORD>(file.bfOffBits + pixels.size());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(&file), sizeof file);
  out.write(reinterpret_cast<const char*>(&info), sizeof info);
  out.write(pixels.data(), static_cast<std::streamsize>(pixels.size()));
  return static_cast<bool>(out);
}

std::string g_output;
bool g_dialogSaved = false;

void CALLBACK SaveDialog(HWND /*window*/, UINT /*message*/, UINT_PTR timer, DWORD /*time*/) {
  KillTimer(nullptr, timer);
  HWND dialog = FindWindowW(L"VelmoraForm",
                            velmora::win32::Wide(velmora::window::texts::kUpdateCaption).c_str());
  if (dialog == nullptr) return;
  g_dialogSaved = SaveWindow(dialog, g_output + "\\frmUpdate.bmp");
  PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("Uso: velmora-screenshots DIRECTORIO_DE_TRABAJO CARPETA_DE_SALIDA\n", stderr);
    return 2;
  }
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  g_output = argv[2];

  FixedFolder dialogs(argv[1]);
  velmora::win32::MainWindow window(velmora::store::FileKey::FromSettings(), dialogs, [] {});
  window.Show();
  Settle();
  // cmdExaminar: the browser answers with the working directory.
  SendMessageW(window.form().Control("cmdExaminar"), BM_CLICK, 0, 0);
  if (window.listView().RowCount() >= 2) {
    window.listView().Select(2);
    window.logic().ListView_ItemClick(2);
  }
  SetFocus(window.form().Control("ListView"));
  const bool mainSaved = SaveWindow(window.hwnd(), g_output + "\\frmMain.bmp");

  SetTimer(nullptr, 0, 300, &SaveDialog);
  window.logic().ToolbarList_ButtonClick(1);  // Editar: modal until SaveDialog closes it
  CoUninitialize();
  return mainSaved && g_dialogSaved ? 0 : 1;
}
