#include "command_line.h"

#include <cstddef>

namespace qor_tool {
namespace {

std::optional<Command> CommandNamed(const std::string& name) {
  if (name == "encrypt") return Command::kEncrypt;
  if (name == "decrypt") return Command::kDecrypt;
  if (name == "init") return Command::kInit;
  if (name == "--help" || name == "-h" || name == "help") return Command::kHelp;
  return std::nullopt;
}

std::optional<KeySource> KeyOption(const std::string& arg) {
  if (arg == "--settings") return KeySource::kSettingsFile;
  if (arg == "--key-file") return KeySource::kKeyFile;
  return std::nullopt;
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
      if (line.keySource != KeySource::kUserSettings) {
        error = "Solo se admite una opción --settings o --key-file.";
        return false;
      }
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = "Falta el archivo de la opción " + arg + ".";
        return false;
      }
      line.keySource = *source;
      line.keyPath = args[++i];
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
  if (!ParseCipherArguments(args, line, error)) {
    return std::nullopt;
  }
  return line;
}

}  // namespace qor_tool
