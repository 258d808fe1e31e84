#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "platform/result.h"

// File-level calls: existence, removal, whole-file read and atomic replace.
namespace velmora::platform {

// The most a whole-file read takes: the text files read whole (config.ini,
// the settings file) hold a few lines, and nothing read has to be larger.
inline constexpr std::size_t kMaxWholeFileSize = std::size_t{1} << 20;

// Why a read failed, for callers that act on the kind of failure.
enum class ReadFailure {
  kNone,
  kMissing,   // nothing at the path
  kTooLarge,  // more than the limit: nothing is read
  kOther,     // not a regular file, unreadable, out of memory...
};

// True when the path names an entry of any kind (file, folder, link).
bool FileExists(const std::string& path);

// Removes the file (never a folder).
Result RemoveFile(const std::string& path);

// Removes the file at `path`, if there is one, when it goes out of scope,
// however the scope ends. The path takes the system's form here, so that the
// removal itself needs no memory: it runs while an exception, possibly for
// want of memory, is on its way.
class RemovalAtExit {
 public:
  explicit RemovalAtExit(const std::string& path);
  RemovalAtExit(const RemovalAtExit&) = delete;
  RemovalAtExit& operator=(const RemovalAtExit&) = delete;
  ~RemovalAtExit();

 private:
#ifdef _WIN32
  std::wstring path_;
#else
  std::string path_;
#endif
};

// Reads the whole regular file into `contents`, at most `limit` bytes. A fifo,
// a device or a folder is refused at once: the open never waits and never
// takes a terminal. A symbolic link at the path is followed.
Result ReadFileContents(const std::string& path, std::string& contents, ReadFailure& failure,
                        std::size_t limit = kMaxWholeFileSize);
// The same; `missing` tells a file that is not there apart from any other
// failure.
inline Result ReadFileContents(const std::string& path, std::string& contents, bool& missing) {
  ReadFailure failure = ReadFailure::kNone;
  Result read = ReadFileContents(path, contents, failure);
  missing = failure == ReadFailure::kMissing;
  return read;
}

// Reads the first bytes of the regular file into `buffer`, as many as it
// holds or the file has; `got` is how many. Refuses what is not a regular
// file, like ReadFileContents. For secrets: nothing is copied elsewhere.
Result ReadFileStart(const std::string& path, std::span<char> buffer, std::size_t& got);

// Replaces the file with `contents` through a temporary file in the same
// folder and a rename, so that a failed write leaves the old file whole; the
// file, then the folder, are flushed so the change survives a power cut. An
// existing file keeps its permission bits; a new one (or one replacing a
// symbolic link) gets the usual ones. A kill at any moment leaves no part of
// `contents` behind under another name: on Linux the new file has no name
// until it is complete; elsewhere a temporary of ours left by a kill is
// removed by the next replacement in that folder (on Windows, once it is a
// minute old: it may be a live one's until then).
Result ReplaceFileContents(const std::string& path, const std::string& contents);

#ifndef _WIN32
// Whether a replacement flushes its folder as well as the new file.
enum class FolderFlush {
  kDone,      // the change is durable on return
  kByCaller,  // the new file is on disk before it has the name, so a power
              // cut leaves the old file or the new one; the name itself waits
              // for the caller's FlushFolder, once for all it replaces there
};

// The same, but the new file gets `mode`'s permission bits whatever the old
// file had.
Result ReplaceFileContents(const std::string& path, const std::string& contents, unsigned mode,
                           FolderFlush folder = FolderFlush::kDone);
#else
// The same, written through and moved over the old file, which is what
// putting back a kept copy needs; Windows has no permission bits, so `mode`
// is not used: the new file takes the DACL of the file it replaces, or an
// owner-only one where there is none.
Result ReplaceFileContents(const std::string& path, const std::string& contents, unsigned mode);
#endif

// Flushes the regular file at `path` to disk, content and attributes: for a
// file another program wrote (the cipher library), whose flushing is not
// taken on trust. A link, a fifo or anything else at the name is refused.
Result FlushFile(const std::string& path);

// Flushes the folder, so that the names its files were given since survive a
// power cut. Best effort: some file systems cannot flush a folder, and by then
// the files are in place. (Windows has no flush of a folder; there each
// replacement that must survive is written through or flushed on its own.)
void FlushFolder(const std::string& path);

}  // namespace velmora::platform
