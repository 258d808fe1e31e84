#pragma once

// Windows only: the stand-in for a fifo. A named pipe whose server end never
// writes, so that whoever opens it and reads waits for ever: what a program
// must refuse at once wherever it expects a file.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace velmora::testing {

class WaitingPipe {
 public:
  // A name of its own in this process ("\\.\pipe\velmora-test-PID-N"), with
  // a few instances waiting, since each open takes one.
  WaitingPipe();
  ~WaitingPipe();
  WaitingPipe(const WaitingPipe&) = delete;
  WaitingPipe& operator=(const WaitingPipe&) = delete;

  const std::string& path() const { return path_; }

  // Runs `work` on a thread of its own and gives its result; nullopt when it
  // did not end within `seconds`, after the pipe was closed to end the read
  // it was waiting on.
  std::optional<bool> RunWithin(int seconds, const std::function<bool()>& work);

 private:
  void Close();

  std::string path_;
  std::vector<void*> servers_;
};

}  // namespace velmora::testing
