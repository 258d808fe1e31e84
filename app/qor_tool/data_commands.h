#pragma once

#include <istream>
#include <ostream>

#include "command_line.h"
#include "store/file_key.h"

// qor show, qor set and qor diff: the working directory as data.
namespace velmora::qor_tool {

// Exit codes of set, beside those of qor_tool.h and kExitBackupFailure (4).
inline constexpr int kExitRefused = 5;       // an assignment or the result breaks a rule
inline constexpr int kExitStateChanged = 6;  // the files changed since, or another set runs
inline constexpr int kExitBackupFailed = 7;  // the backup before the writes could not be made

int RunShow(const CommandLine& line, const velmora::store::FileKey& key, std::ostream& out,
            std::ostream& err);
int RunSet(const CommandLine& line, const velmora::store::FileKey& key, std::istream& in,
           std::ostream& out, std::ostream& err);
int RunDiff(const CommandLine& line, const velmora::store::FileKey& key, std::ostream& out,
            std::ostream& err);

void PrintDataUsage(std::ostream& stream);

}  // namespace velmora::qor_tool
