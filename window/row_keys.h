#pragma once

#include <cstdint>
#include <set>
#include <string>

namespace velmora::window {

// Hands out the keys of the list rows of one load. A row's key is "K" and its
// record number ("K3", "K-1"). Record numbers can repeat in a damaged file,
// and list keys must not, so a number already used gets the first free
// suffix "_2", "_3", ... ("K3_2"); the first row of a number always keeps the
// plain form. The suffixed forms can never be produced by the plain rule, so
// no later row can collide with them either.
class RowKeys {
 public:
  std::string Next(std::int16_t recordNumber);

 private:
  std::set<std::string> taken_;
};

}  // namespace velmora::window
