#include "tests/support/hostile_neighbour.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>

#include "tests/support/file_contents.h"

namespace velmora::testing {
namespace {

void PauseMilliseconds(long milliseconds) {
  timespec pause{0, milliseconds * 1000000L};
  ::nanosleep(&pause, nullptr);
}

// A child must not outlive the test that started it (a killed test would
// leave a neighbour spinning, or a reader stuck on a fifo).
void DieWithTheTest(pid_t test) {
  if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != test) ::_exit(97);
}

void BecomeNeighbour(pid_t test) {
  if (CanActAsNeighbour() && (::setgid(kNeighbourGid) != 0 || ::setuid(kNeighbourUid) != 0)) {
    ::_exit(99);
  }
  // After the change of user, which clears the setting.
  DieWithTheTest(test);
}

// Runs `work` in a forked child and ends the child with its code. Nothing may
// leave the child another way: an exception would unwind into the test
// framework, which would go on running the other tests in the child.
[[noreturn]] void EndChildWith(const std::function<int()>& work) {
  int code = 2;
  try {
    code = work();
  } catch (...) {
    code = 3;
  }
  ::_exit(code);
}

}  // namespace

bool CanActAsNeighbour() { return ::geteuid() == 0; }

void OpenFolderToEveryone(const std::string& folder) {
  ASSERT_EQ(::chmod(folder.c_str(), 0777), 0) << folder;
}

void WriteNeighbourFile(const std::string& path, const std::string& text) {
  WriteText(path, text);
  if (CanActAsNeighbour()) {
    ASSERT_EQ(::chown(path.c_str(), kNeighbourUid, kNeighbourGid), 0) << path;
  }
}

void RunAsNeighbour(const std::function<void()>& action) {
  const pid_t test = ::getpid();
  const pid_t child = ::fork();
  if (child == 0) {
    BecomeNeighbour(test);
    EndChildWith([&] {
      action();
      return ::testing::Test::HasFailure() ? 1 : 0;
    });
  }
  ASSERT_GT(child, 0) << "fork failed";
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the neighbour failed";
}

Neighbour::Neighbour(const std::function<void()>& action) {
  const pid_t test = ::getpid();
  child_ = ::fork();
  if (child_ == 0) {
    BecomeNeighbour(test);
    EndChildWith([&]() -> int {
      for (;;) action();
    });
  }
  EXPECT_GT(child_, 0) << "fork failed";
}

Neighbour::~Neighbour() {
  if (child_ <= 0) return;
  ::kill(child_, SIGKILL);
  int status = 0;
  ::waitpid(child_, &status, 0);
}

std::optional<int> RunWithin(int seconds, const std::function<bool()>& work) {
  const pid_t test = ::getpid();
  const pid_t child = ::fork();
  if (child == 0) {
    DieWithTheTest(test);
    EndChildWith([&] { return work() ? 0 : 1; });
  }
  if (child < 0) {
    ADD_FAILURE() << "fork failed";
    return std::nullopt;
  }
  int status = 0;
  for (long waited = 0; waited < seconds * 1000L; waited += 5) {
    const pid_t done = ::waitpid(child, &status, WNOHANG);
    if (done == child) {
      if (WIFEXITED(status)) return WEXITSTATUS(status);
      return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    }
    PauseMilliseconds(5);
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, &status, 0);
  return std::nullopt;
}

bool KilledWhenWritingPast(std::size_t bytes, const std::function<void()>& work) {
  const pid_t test = ::getpid();
  const pid_t child = ::fork();
  if (child == 0) {
    DieWithTheTest(test);
    const rlimit limit{bytes, bytes};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(98);
    EndChildWith([&] {
      work();
      return 0;
    });
  }
  if (child < 0) {
    ADD_FAILURE() << "fork failed";
    return false;
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ;
}

}  // namespace velmora::testing
