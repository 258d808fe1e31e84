/*
 * Opens several instances of one pipe under a name built from the process ID and a counter, and
 * leaves clients' reads blocked until RunWithin times out or the destructor runs.
 */
#include <windows.h>

#include "tests/support/waiting_pipe.h"
// After <windows.h>, which it needs.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace velmora::testing {

WaitingPipe::WaitingPipe() {
  static std::atomic<unsigned> count{0};
  path_ = "\\\\.\\pipe\\velmora-test-" + std::to_string(::GetCurrentProcessId()) + "-" +
          std::to_string(++count);
  for (int i = 0; i < 8; ++i) {
    HANDLE server = ::CreateNamedPipeA(path_.c_str(), PIPE_ACCESS_DUPLEX,
                                       PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT,
                                       PIPE_UNLIMITED_INSTANCES, 4096, 4096, 0, nullptr);
    EXPECT_NE(server, INVALID_HANDLE_VALUE) << path_ << ": " << ::GetLastError();
    // Keeps the invalid handle out of servers_, so Close only meets real ones.
    if (server == INVALID_HANDLE_VALUE) break;
    servers_.push_back(server);
  }
}

WaitingPipe::~WaitingPipe() { Close(); }

void WaitingPipe::Close() {
  for (void* server : servers_) ::CloseHandle(server);
  // Emptied so that the destructor closes no handle twice after a timeout.
  servers_.clear();
}

std::optional<bool> WaitingPipe::RunWithin(int seconds, const std::function<bool()>& work) {
  std::packaged_task<bool()> task(work);
  std::future<bool> result = task.get_future();
  std::thread thread(std::move(task));
  const bool ended = result.wait_for(std::chrono::seconds(seconds)) == std::future_status::ready;
  // A read still waiting on the pipe fails once its server ends are gone.
  if (!ended) Close();
  // This join has no time limit, so `work` must return once the pipe is gone.
  thread.join();
  if (!ended) return std::nullopt;
  // Rethrows here an exception that `work` threw in time.
  return result.get();
}

}  // namespace velmora::testing
