#pragma once

#include "store/connection_record.h"
#include "store/connections.h"

namespace velmora::window {

// The list row that shows a connection: the type exactly as stored (its
// filling spaces included), name, server and address trimmed, the port as a
// signed decimal.
store::ConnectionRow ListRowOf(const store::ConnectionRecord& record);

}  // namespace velmora::window
