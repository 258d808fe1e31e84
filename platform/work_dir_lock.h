#pragma once

#include <string>

#include "platform/result.h"

namespace velmora::platform {

// Keeps a second qor tool from changing the same working directory at the
// same time. Held while the object lives; taking it never waits. On POSIX
// it is an advisory lock on the folder itself; on Windows a named mutex of
// the session, named after the folder's full path.
class WorkDirLock {
 public:
  WorkDirLock() = default;
  ~WorkDirLock();
  WorkDirLock(const WorkDirLock&) = delete;
  WorkDirLock& operator=(const WorkDirLock&) = delete;

  // False with `held` set when another holds it; false with a reason when
  // the folder cannot be opened.
  Result TryLock(const std::string& directory, bool& held);

 private:
  void Release();
#ifdef _WIN32
  void* handle_ = nullptr;
#else
  int fd_ = -1;
#endif
};

}  // namespace velmora::platform
