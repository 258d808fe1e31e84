#pragma once

#include <string>

namespace velmora::store::testing {

// Loads and saves both record files and config.ini in `workDir`, a fresh
// folder on a volume other than the user's own disk (FAT or exFAT, however
// mounted), and expects every step to work, each save to read back and no
// failure shown. What the folder holds afterwards is the caller's to check:
// each lists it in its system's own way.
void ExpectCycleOnVolume(const std::string& workDir);

}  // namespace velmora::store::testing
