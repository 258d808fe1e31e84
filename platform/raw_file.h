#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/result.h"

namespace velmora::platform {

// A file opened for reading and writing as raw bytes, addressed by byte
// position. Created empty, readable and writable by its owner only, when it
// is missing. Closed by Close() or, at the latest, by the destructor.
class RawFile {
 public:
  RawFile();
  ~RawFile();
  RawFile(RawFile&&) noexcept;
  RawFile& operator=(RawFile&&) noexcept;
  RawFile(const RawFile&) = delete;
  RawFile& operator=(const RawFile&) = delete;

  Result Open(const std::string& path);
  bool isOpen() const;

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
