#pragma once

#include <string>
#include <vector>

#include "store/connections.h"
#include "store/failure_sink.h"
#include "store/file_key.h"

namespace velmora::app {

// The account values of the sample working directory.
struct SampleAccount {
  std::string user;
  std::string password;
  std::string rasUser;
  std::string rasPassword;
  std::string mailUser;
};

const SampleAccount& SampleAccountValues();
// Its connections, in file order.
const std::vector<store::ConnectionRow>& SampleConnections();

enum class SampleOutcome {
  kWritten,
  kFolderNotEmpty,  // left alone: it may be a real working directory
  kKeyUnusable,     // nothing was created
  kFailed,          // told through the sink
};

// Makes `folder` (and any missing parent) a working directory a new user can
// open: Qorconf.cfg, Qorconex.cfg and config.ini, the record files enciphered
// under `key`, written by the same store procedures a save uses. A folder
// that already holds anything is left alone unless `overwrite`.
SampleOutcome WriteSampleDirectory(const std::string& folder, const store::FileKey& key,
                                   store::FailureSink& sink, bool overwrite);

// Where the run command puts the sample, so that the folder browser's tree
// shows it: a "Velmora" folder in the user's documents folder. That is the
// XDG_DOCUMENTS_DIR of `configHome`/user-dirs.dirs (what xdg-user-dir
// DOCUMENTS reads) when it is set to other than the home folder itself; else
// `home`/Documentos or `home`/Documents, the first that exists; else `home`.
// An empty `configHome` stands for `home`/.config.
std::string DefaultSampleFolder(const std::string& home, const std::string& configHome);

}  // namespace velmora::app
