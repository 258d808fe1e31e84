#include <windows.h>

#include <cerrno>

#include "platform/cipher_files.h"
#include "platform/error_text.h"
#include "platform/internal_win32.h"
#include "platform/windows_text.h"

namespace velmora::platform {
namespace {

bool IsMissing(DWORD error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

}  // namespace

Result ReadRegularFileNoFollow(const std::string& path, std::string& contents, ReadFailure& failure,
                               std::size_t limit) {
  failure = ReadFailure::kOther;
  const std::wstring wide = WideFromUtf8(path);
  constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  // FILE_FLAG_OPEN_REPARSE_POINT opens a link itself, refused below.
  const UniqueHandle entry(::CreateFileW(wide.c_str(), GENERIC_READ, kShareAll, nullptr,
                                         OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!entry.valid()) {
    const DWORD error = ::GetLastError();
    if (IsMissing(error)) failure = ReadFailure::kMissing;
    return Result::Failure(PathErrorText(error, wide));
  }
  BY_HANDLE_FILE_INFORMATION info{};
  FILE_ATTRIBUTE_TAG_INFO tag{};
  if (::GetFileType(entry.get()) != FILE_TYPE_DISK ||
      !::GetFileInformationByHandle(entry.get(), &info) ||
      !::GetFileInformationByHandleEx(entry.get(), FileAttributeTagInfo, &tag, sizeof tag)) {
    return Result::Failure("no es un archivo normal");
  }
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return Result::Failure(ErrorText(EISDIR));
  }
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) != 0) {
    return Result::Failure("no es un archivo normal");
  }
  const bool reparse = (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  // A link or junction names another file; other reparse points (a
  // deduplicated or cloud-kept file) are the file itself, read normally.
  if (reparse && IsReparseTagNameSurrogate(tag.ReparseTag)) {
    return Result::Failure("es un enlace simbólico");
  }
  const UniqueHandle opened(reparse ? ::CreateFileW(wide.c_str(), GENERIC_READ, kShareAll, nullptr,
                                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)
                                    : INVALID_HANDLE_VALUE);
  if (reparse) {
    BY_HANDLE_FILE_INFORMATION same{};
    if (!opened.valid() || !::GetFileInformationByHandle(opened.get(), &same) ||
        same.dwVolumeSerialNumber != info.dwVolumeSerialNumber ||
        same.nFileIndexHigh != info.nFileIndexHigh || same.nFileIndexLow != info.nFileIndexLow) {
      return Result::Failure("fue sustituido mientras se abría");
    }
  }
  const HANDLE file = reparse ? opened.get() : entry.get();
  const unsigned long long size =
      (static_cast<unsigned long long>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  if (size > limit) {
    failure = ReadFailure::kTooLarge;
    return Result::Failure(ErrorText(EFBIG));
  }
  bool tooLarge = false;
  if (Result read = ReadToEnd(file, limit, contents, tooLarge); !read) {
    if (tooLarge) failure = ReadFailure::kTooLarge;
    return read;
  }
  failure = ReadFailure::kNone;
  return Result::Success();
}

}  // namespace velmora::platform
