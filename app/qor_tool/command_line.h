#pragma once

#include <optional>
#include <string>
#include <vector>

namespace velmora::qor_tool {

enum class Command { kHelp, kEncrypt, kDecrypt, kInit, kShow, kSet, kDiff };

// Where the key comes from; the key itself is never an argument.
enum class KeySource { kUserSettings, kSettingsFile, kKeyFile };

struct CommandLine {
  Command command = Command::kHelp;
  std::string source;
  std::string destination;
  KeySource keySource = KeySource::kUserSettings;
  std::string keyPath;  // the --settings or --key-file file
  std::string library;  // init --library: the cipher library to write as Library=

  // show, set and diff: the working directory and their options.
  std::string workDir;
  bool json = false;                     // show, diff: --json
  bool showPasswords = false;            // show: --show-passwords
  std::optional<std::string> jsonInput;  // set: --json FILE, "-" for standard input
  bool jsonOutput = false;               // set: --json-output
  bool check = false;                    // set: --check
  bool diff = false;                     // set: --diff
  bool allowUserMismatch = false;        // set: --allow-user-mismatch
  std::optional<std::string> ifState;    // set: --if-state
  std::vector<std::string> operands;     // set: assignments; diff: entries
};

// Parses the arguments after the program name. On a usage error, returns
// nothing and sets `error` to a Spanish description.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            std::string& error);

}  // namespace velmora::qor_tool
