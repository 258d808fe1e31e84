#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qor_tool {

enum class Command { kHelp, kEncrypt, kDecrypt, kInit };

// Where the key comes from; the key itself is never an argument.
enum class KeySource { kUserSettings, kSettingsFile, kKeyFile };

struct CommandLine {
  Command command = Command::kHelp;
  std::string source;
  std::string destination;
  KeySource keySource = KeySource::kUserSettings;
  std::string keyPath;  // the --settings or --key-file file
  std::string library;  // init --library: the cipher library to write as Library=
};

// Parses the arguments after the program name. On a usage error, returns
// nothing and sets `error` to a Spanish description.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            std::string& error);

}  // namespace qor_tool
