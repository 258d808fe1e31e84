#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/raw_file.h"
#include "platform/result.h"
#include "store/failure_sink.h"
#include "store/file_key.h"

namespace velmora::store {

// The enciphered file of a cycle and its plaintext companion, by name.
struct WorkFileNames {
  const char* enciphered;
  const char* temporary;
};

// A cycle's reading or writing step, handed the open temporary file and its
// path. A failure's reason is a whole Spanish sentence for the operator.
using CycleStep = std::function<platform::Result(platform::RawFile& file, const std::string& path)>;

// The read and write cycles through a plaintext temporary file. Both return
// false after a failure, which they have shown through the sink with their
// prefix, and leave no temporary file behind unless removing it failed.
//
// The working directory may be writable by others, so the temporary is never
// taken on trust: whatever stands at its name beforehand is removed, the
// write cycle creates it new, the read cycle accepts only a file of ours with
// one name, and the file held open must still be the one at the name just
// before the encipherment.
//
// Of the cipher library nothing is relied on but what its two calls leave:
// after the decipherment a temporary holding the records, after the
// encipherment an enciphered file that deciphers, into a new temporary, back
// to exactly the bytes written. Its results and what it does to its sources
// are not looked at. Otherwise the cycle fails and the enciphered file is
// left, or put back, as the cycle found it, from bytes read before the first
// library call (a link at its name is refused, never read through).
class WorkCycle {
 public:
  WorkCycle(const FileKey& key, FailureSink& sink, std::string prefix);

  // Deciphers the file, runs the step, enciphers the plain bytes back. An
  // existing enciphered file is replaced only after a step that succeeded.
  bool Read(const std::string& workDir, WorkFileNames names, const CycleStep& step) const;

  // Runs the step on a new empty temporary file and enciphers it over the
  // enciphered file, which is neither read nor deciphered.
  bool Write(const std::string& workDir, WorkFileNames names, const CycleStep& step) const;

 private:
  struct Paths {
    std::string enciphered;
    std::string temporary;
    std::string check;       // a copy of the new enciphered file, deciphered to verify it
    std::string checkPlain;  // what deciphering `check` gives, compared with the records
  };

  platform::Result ReadSteps(const Paths& paths, const CycleStep& step) const;
  platform::Result ReadAfterDecipher(const Paths& paths, const CycleStep& step) const;
  platform::Result WriteSteps(const Paths& paths, const CycleStep& step) const;
  platform::Result EncipherBack(platform::RawFile& file, const Paths& paths) const;
  platform::Result Verify(const Paths& paths, const std::vector<std::uint8_t>& written,
                          const platform::FileIdentity* source) const;
  bool Run(const std::string& workDir, WorkFileNames names, const CycleStep& step,
           platform::Result (WorkCycle::*steps)(const Paths&, const CycleStep&) const) const;

  const FileKey& key_;
  FailureSink& sink_;
  std::string prefix_;
};

}  // namespace velmora::store
