#pragma once

#include <ostream>

#include "store/connections.h"
#include "window/memory/controls.h"

// Readable failure output for the values the window tests compare.
namespace velmora::store {

inline void PrintTo(const ConnectionRow& row, std::ostream* out) {
  *out << "{\"" << row.type << "\", \"" << row.connectionName << "\", \"" << row.server << "\", \""
       << row.address << "\", \"" << row.port << "\"}";
}

}  // namespace velmora::store

namespace velmora::window {

inline void PrintTo(const ShownMessage& shown, std::ostream* out) {
  static constexpr const char* kIcons[] = {"None", "Information", "Question"};
  *out << "{\"" << shown.text << "\", " << kIcons[static_cast<int>(shown.icon)] << ", "
       << (shown.buttons == MessageButtons::kOk ? "Ok" : "YesNo") << ", \"" << shown.title << "\"}";
}

inline void PrintTo(const FolderBrowse& browse, std::ostream* out) {
  *out << "{\"" << browse.prompt << "\", flags " << browse.flags << "}";
}

inline void PrintTo(const MemoryListView::Entry& entry, std::ostream* out) {
  *out << entry.key << ": ";
  store::PrintTo(entry.row, out);
}

}  // namespace velmora::window
