#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "store/connections.h"
#include "store/file_key.h"
#include "store/file_state.h"
#include "store/parameters_record.h"

// The working directory as data: what the window shows after loading it,
// read without writing anything into it.
namespace velmora::qor_tool {

// The bytes of the three files (in store::kWorkFileNames order); nothing for
// a file that is not there.
using WorkFileBytes = std::array<std::optional<std::string>, velmora::store::kWorkFileCount>;

// What the window shows after a load, and the records behind it.
struct WorkDirData {
  // The boxes, trimmed as the load trims them.
  std::string user;
  std::string password;
  std::string rasUser;
  std::string rasPassword;
  std::string mailUser;
  // The list rows, in order: the type as stored, the rest trimmed.
  std::vector<velmora::store::ConnectionRow> rows;

  velmora::store::ParametersRecord parameters;
  velmora::store::Connections connections;
  int connectionCount = 0;
};

// The files of `state` as bytes; false with `problem` when one of them is
// there but cannot be read (a folder, no permission, too large).
bool BytesOf(const velmora::store::WorkFilesState& state, WorkFileBytes& bytes,
             std::string& problem);

// Loads the files as the window loads a working directory: the read cycles
// and the mail user's read, run on copies in a private temporary folder of
// the user's own, which is removed afterwards, so the working directory is
// neither enciphered anew nor given a temporary. Failure messages name the
// files as `shownDir` holds them.
bool LoadWorkDirData(const WorkFileBytes& bytes, const velmora::store::FileKey& key,
                     const std::string& shownDir, WorkDirData& data, std::string& problem);

// "sha256:" and the digest of the three files' bytes: for each file in
// order, one byte 0 when it is missing, or one byte 1, its size as 8 bytes
// little-endian and its bytes.
std::string StateOf(const WorkFileBytes& bytes);

}  // namespace velmora::qor_tool
