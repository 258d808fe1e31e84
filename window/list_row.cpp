#include "window/list_row.h"

#include <string>

#include "store/text.h"

namespace velmora::window {

store::ConnectionRow ListRowOf(const store::ConnectionRecord& record) {
  return store::ConnectionRow{
      .type = record.Type(),
      .connectionName = store::TrimSpaces(record.ConnectionName()),
      .server = store::TrimSpaces(record.Server()),
      .address = store::TrimSpaces(record.Address()),
      .port = std::to_string(record.Port()),
  };
}

}  // namespace velmora::window
