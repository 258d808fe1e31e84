#pragma once

#include <map>
#include <string>

#include "tests/support/scratch_directory.h"
#include "tests/support/test_key.h"

namespace velmora::window::testing {

inline constexpr const char* kKey = velmora::testing::kTestKey;

// A working directory of its own for one test, removed afterwards, with the
// record files enciphered under kKey by the cipher library itself.
class WorkDir {
 public:
  // `name` is the folder's last component (it may end in a space).
  explicit WorkDir(const std::string& name = "trabajo");
  WorkDir(const WorkDir&) = delete;
  WorkDir& operator=(const WorkDir&) = delete;

  const std::string& path() const { return path_; }
#ifdef _WIN32
  std::string File(const std::string& name) const { return path_ + "\\" + name; }
#else
  std::string File(const std::string& name) const { return path_ + "/" + name; }
#endif

  void WriteParameters(const std::string& plain) const;
  void WriteConnections(const std::string& plain) const;
  // config.ini with section Config holding usuario=`user` (Windows-1252 bytes).
  void WriteConfigIni(const std::string& user) const;

  // Plain forms of what the record files hold now.
  std::string Parameters() const;
  std::string Connections() const;

  // The bytes of every entry of the folder, by name; a folder reads as "<dir>".
  std::map<std::string, std::string> Snapshot() const;

 private:
  void Encrypt(const std::string& plain, const std::string& name) const;
  std::string Decrypt(const std::string& name) const;

  velmora::testing::ScratchDirectory root_;  // unique per test
  std::string scratch_;                      // plain forms on their way in and out
  std::string path_;
};

}  // namespace velmora::window::testing
