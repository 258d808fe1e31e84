#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/result.h"

namespace velmora::platform {

// What tells one file apart from any other put at its name, and from its own
// earlier state: which file it is, its size and when it last changed (a
// rename changes that too).
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t changedSeconds = 0;
  std::int64_t changedNanoseconds = 0;
  std::int64_t modifiedSeconds = 0;
  std::int64_t modifiedNanoseconds = 0;

  bool operator==(const FileIdentity&) const = default;
};

// A file opened for reading and writing as raw bytes, addressed by byte
// position. Closed by Close() or, at the latest, by the destructor.
//
// Both ways of opening are for plaintext holding passwords in a folder that
// others may be able to write to: neither follows a symbolic link, and
// neither accepts a file that is not a regular file of ours with one name.
class RawFile {
 public:
  RawFile();
  ~RawFile();
  RawFile(RawFile&&) noexcept;
  RawFile& operator=(RawFile&&) noexcept;
  RawFile(const RawFile&) = delete;
  RawFile& operator=(const RawFile&) = delete;

  // Creates the file new, empty, readable and writable by its owner only;
  // fails when anything at all is at the path already.
  Result Create(const std::string& path);
  // Opens the existing file at the path: a regular file owned by this
  // process's user, with no other name. Anything else is refused without
  // being opened for writing (a fifo or a device is never opened).
  Result OpenExisting(const std::string& path);
  bool isOpen() const;

  // Fills `identity` from the open file after checking that it is still the
  // file at `path`, still ours and still has that one name. Fails otherwise.
  Result Identify(const std::string& path, FileIdentity& identity) const;

  // Reads exactly buffer.size() bytes from `position`; reaching the end of
  // the file first is a failure.
  Result ReadAt(std::uint64_t position, std::span<std::uint8_t> buffer) const;
  // Writes all of `data` at `position`, growing the file as needed.
  Result WriteAt(std::uint64_t position, std::span<const std::uint8_t> data);
  Result Length(std::uint64_t& length) const;
  Result Close();

 private:
  int fd_ = -1;  // a plain number here, so that no system header leaks out
};

}  // namespace velmora::platform
