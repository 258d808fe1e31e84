#include "command_line.h"

#include <cstddef>

namespace velmora::qor_tool {
namespace {

std::optional<Command> CommandNamed(const std::string& name) {
  if (name == "encrypt") return Command::kEncrypt;
  if (name == "decrypt") return Command::kDecrypt;
  if (name == "init") return Command::kInit;
  if (name == "show") return Command::kShow;
  if (name == "set") return Command::kSet;
  if (name == "diff") return Command::kDiff;
  if (name == "--help" || name == "-h" || name == "help") return Command::kHelp;
  return std::nullopt;
}

std::optional<KeySource> KeyOption(const std::string& arg) {
  if (arg == "--settings") return KeySource::kSettingsFile;
  if (arg == "--key-file") return KeySource::kKeyFile;
  return std::nullopt;
}

// Takes the file of the key option at args[i], which every command that
// enciphers or deciphers accepts once, and moves i past it.
bool TakeKeyOption(KeySource source, const std::vector<std::string>& args, std::size_t& i,
                   CommandLine& line, std::string& error) {
  if (line.keySource != KeySource::kUserSettings) {
    error = "Solo se admite una opción --settings o --key-file.";
    return false;
  }
  if (i + 1 >= args.size() || args[i + 1].empty()) {
    error = "Falta el archivo de la opción " + args[i] + ".";
    return false;
  }
  line.keySource = source;
  line.keyPath = args[++i];
  return true;
}

// Reads the options and the two paths of encrypt and decrypt. "--" ends the
// options, for file names that begin with a dash.
bool ParseCipherArguments(const std::vector<std::string>& args, CommandLine& line,
                          std::string& error) {
  std::vector<std::string> paths;
  bool optionsEnded = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnded || arg.empty() || arg[0] != '-') {
      paths.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (const auto source = KeyOption(arg)) {
      if (!TakeKeyOption(*source, args, i, line, error)) return false;
    } else if (arg == "--help" || arg == "-h") {
      line.command = Command::kHelp;
      return true;
    } else {
      error = "Opción desconocida: " + arg + ".";
      return false;
    }
  }
  if (paths.size() != 2 || paths[0].empty() || paths[1].empty()) {
    error = "Se necesitan exactamente un archivo de origen y uno de destino.";
    return false;
  }
  line.source = paths[0];
  line.destination = paths[1];
  return true;
}

// The options each of show, set and diff takes: flags, and options with a value.
struct DataOption {
  const char* name;
  Command command;
  bool CommandLine::*flag;
  std::optional<std::string> CommandLine::*value;
};

constexpr DataOption kDataOptions[] = {
    {"--json", Command::kShow, &CommandLine::json, nullptr},
    {"--show-passwords", Command::kShow, &CommandLine::showPasswords, nullptr},
    {"--json", Command::kDiff, &CommandLine::json, nullptr},
    {"--json", Command::kSet, nullptr, &CommandLine::jsonInput},
    {"--json-output", Command::kSet, &CommandLine::jsonOutput, nullptr},
    {"--check", Command::kSet, &CommandLine::check, nullptr},
    {"--diff", Command::kSet, &CommandLine::diff, nullptr},
    {"--allow-user-mismatch", Command::kSet, &CommandLine::allowUserMismatch, nullptr},
    {"--if-state", Command::kSet, nullptr, &CommandLine::ifState},
};

const DataOption* DataOptionNamed(Command command, const std::string& name) {
  for (const DataOption& option : kDataOptions) {
    if (option.command == command && name == option.name) return &option;
  }
  return nullptr;
}

// show DIR, set DIR [ASSIGNMENT...] and diff DIR [ENTRY [ENTRY2]], with
// their options anywhere; "--" ends the options. A value option's value may
// be "-" (standard input) but not empty.
bool ParseDataArguments(const std::vector<std::string>& args, CommandLine& line,
                        std::string& error) {
  std::vector<std::string> operands;
  bool optionsEnded = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      operands.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help" || arg == "-h") {
      line.command = Command::kHelp;
      return true;
    } else if (const auto source = KeyOption(arg)) {
      if (!TakeKeyOption(*source, args, i, line, error)) return false;
    } else if (const DataOption* option = DataOptionNamed(line.command, arg)) {
      if (option->flag != nullptr) {
        if (line.*(option->flag)) {
          error = "La opción " + arg + " se dio dos veces.";
          return false;
        }
        line.*(option->flag) = true;
        continue;
      }
      if (line.*(option->value)) {
        error = "La opción " + arg + " se dio dos veces.";
        return false;
      }
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = "Falta el valor de la opción " + arg + ".";
        return false;
      }
      line.*(option->value) = args[++i];
    } else {
      error = "Opción desconocida: " + arg + ".";
      return false;
    }
  }
  if (operands.empty() || operands[0].empty()) {
    error = "Falta la carpeta de trabajo.";
    return false;
  }
  line.workDir = operands[0];
  line.operands.assign(operands.begin() + 1, operands.end());
  if (line.command == Command::kShow && !line.operands.empty()) {
    error = "show admite solo la carpeta de trabajo.";
    return false;
  }
  if (line.command == Command::kDiff && line.operands.size() > 2) {
    error = "diff admite como mucho dos copias.";
    return false;
  }
  return true;
}

}  // namespace

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            std::string& error) {
  if (args.empty()) {
    error = "Falta la orden.";
    return std::nullopt;
  }
  const auto command = CommandNamed(args[0]);
  if (!command) {
    error = "Orden desconocida: " + args[0] + ".";
    return std::nullopt;
  }
  CommandLine line;
  line.command = *command;
  if (*command == Command::kInit && args.size() > 1 && args[1] == "--library") {
    if (args.size() != 3 || args[2].empty()) {
      error = "La opción --library necesita la ruta de la biblioteca de cifrado, y nada más.";
      return std::nullopt;
    }
    line.library = args[2];
    return line;
  }
  if (*command == Command::kHelp || *command == Command::kInit) {
    if (args.size() > 1) {
      error = "La orden " + args[0] + " no admite argumentos.";
      return std::nullopt;
    }
    return line;
  }
  if (*command == Command::kShow || *command == Command::kSet || *command == Command::kDiff) {
    if (!ParseDataArguments(args, line, error)) return std::nullopt;
    return line;
  }
  if (!ParseCipherArguments(args, line, error)) {
    return std::nullopt;
  }
  return line;
}

}  // namespace velmora::qor_tool
