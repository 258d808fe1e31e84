#pragma once

#include <map>
#include <string>

namespace qor_test {

// Every entry under a folder with its content ("<folder>" for folders), to
// show that a call changed nothing at all: no file written, none altered,
// no temporary left behind.
using FolderSnapshot = std::map<std::string, std::string>;

FolderSnapshot Snapshot(const std::string& folder);

}  // namespace qor_test
