#pragma once

#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "work_dir_data.h"

// Field-level differences between two loads of a working directory, as
// set --diff and diff report them. Passwords are only ever "changed".
namespace velmora::qor_tool {

using Json = nlohmann::ordered_json;

struct FieldChange {
  std::string key;  // mail.user, connection.2.port, ...
  std::string before;
  std::string after;
  bool secret = false;
};

inline constexpr const char* kHiddenSecret = "(oculta)";
inline constexpr const char* kChangedSecret = "(cambiada)";

// The account fields and the MailQOR user that differ, in the window's order.
std::vector<FieldChange> AccountChanges(const WorkDirData& before, const WorkDirData& after);

// {"key": {"before": ..., "after": ...}, ...}; a password as "(oculta)" and
// "(cambiada)".
Json ChangesJson(const std::vector<FieldChange>& changes);

// One line a change, indented: key: «before» -> «after», or key: (cambiada).
void PrintChanges(const std::vector<FieldChange>& changes, std::ostream& out);

}  // namespace velmora::qor_tool
