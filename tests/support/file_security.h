#pragma once

#include <string>

// What the tests check where Linux has permission bits: on Windows, the DACL
// of a file or folder.
namespace velmora::testing {

#ifdef _WIN32

// True when the entry's DACL is protected (nothing inherited) and grants the
// current user alone, with full access: the Windows form of 0600 and 0700.
bool IsOwnerOnly(const std::string& path);

// The entry's DACL as an SDDL text ("D:P(A;;FA;;;S-1-5-...)"); empty when it
// cannot be read.
std::string DaclText(const std::string& path);

// Gives the entry a protected DACL granting the current user full access and
// everyone read access: a DACL that no call of ours would create, so a test
// can see that it stays.
void GrantEveryoneRead(const std::string& path);

// True when the tests run under Wine rather than Windows: where Wine keeps
// less than Windows (DACLs, error-reporting settings), a test checks less.
bool UnderWine();

#endif

// Makes a folder, owner-only on Linux (0700) (a failure fails the test).
void MakeFolder(const std::string& path);

}  // namespace velmora::testing
