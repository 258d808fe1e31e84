#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>

// Another process sharing a folder with the code under test: one that plants
// links and special files at the names the code uses, one that keeps
// swapping files under it, and one that is killed at a chosen point.
namespace velmora::testing {

// The user a neighbour runs as when the tests run as root: nobody.
inline constexpr uid_t kNeighbourUid = 65534;
inline constexpr gid_t kNeighbourGid = 65534;

// True when the tests can act as another user (they run as root).
bool CanActAsNeighbour();

// Opens the folder to every user, so that a neighbour of another user can
// write into it.
void OpenFolderToEveryone(const std::string& folder);

// A regular file at `path` with `text`, owned by the neighbour when the tests
// can act as one.
void WriteNeighbourFile(const std::string& path, const std::string& text);

// Runs `action` once in a child process, as the neighbour's user when the
// tests run as root, and waits for it.
void RunAsNeighbour(const std::function<void()>& action);

// Runs `action` over and over in a child process, as the neighbour's user
// when the tests run as root, until the object goes.
class Neighbour {
 public:
  explicit Neighbour(const std::function<void()>& action);
  ~Neighbour();
  Neighbour(const Neighbour&) = delete;
  Neighbour& operator=(const Neighbour&) = delete;

 private:
  pid_t child_ = -1;
};

// Runs `work` in a child process and waits at most `seconds` for it. The
// child's exit code (`work`'s result: 0 for true, 1 for false; 3 for an
// exception; 128 plus the signal's number when a signal ended it), or nothing
// when it had to be killed for taking too long: a call that blocks fails the
// test instead of hanging it.
std::optional<int> RunWithin(int seconds, const std::function<bool()>& work);

// Runs `work` in a child process that the system kills (SIGXFSZ) as soon as
// it writes past `bytes` in any file: a kill at a known point of a save.
// True when the child was killed that way.
bool KilledWhenWritingPast(std::size_t bytes, const std::function<void()>& work);

}  // namespace velmora::testing
