/*
 * Tries the plain key, then suffixes from 2 upward until one is free: a third record 3 gets
 * "K3_3".
 */
#include "window/row_keys.h"

namespace velmora::window {

std::string RowKeys::Next(std::int16_t recordNumber) {
  const std::string plain = "K" + std::to_string(recordNumber);
  std::string key = plain;
  for (int suffix = 2; taken_.contains(key); ++suffix) {
    key = plain + "_" + std::to_string(suffix);
  }
  taken_.insert(key);
  return key;
}

}  // namespace velmora::window
