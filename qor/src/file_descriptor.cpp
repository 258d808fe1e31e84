#include "file_descriptor.h"

#include <unistd.h>

namespace qor {

FileDescriptor::~FileDescriptor() { Close(); }

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

bool FileDescriptor::Close() {
  if (fd_ < 0) {
    return true;
  }
  // Retrying close() after EINTR is wrong on Linux: the descriptor is gone.
  return ::close(std::exchange(fd_, -1)) == 0;
}

}  // namespace qor
