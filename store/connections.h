#pragma once

#include <array>
#include <string>

#include "store/connection_record.h"

namespace velmora::store {

inline constexpr int kMaxConnections = 26;

// The 26 slots of the connections table. Slot i (1 to 26) is element i - 1.
using Connections = std::array<ConnectionRecord, kMaxConnections>;

// One list row as a save takes it: the row's text (column "Tipo") and its
// sub-items 1 to 4 (columns "Conexión", "Servidor", "Dirección IP", "Puerto"),
// UTF-8, as they stand in the list.
struct ConnectionRow {
  std::string type;
  std::string connectionName;
  std::string server;
  std::string address;
  std::string port;

  bool operator==(const ConnectionRow&) const = default;
};

}  // namespace velmora::store
