#include "field_changes.h"

#include <utility>

#include "store/message_text.h"

namespace velmora::qor_tool {

std::vector<FieldChange> AccountChanges(const WorkDirData& before, const WorkDirData& after) {
  std::vector<FieldChange> changes;
  const auto compare = [&changes](const char* key, const std::string& a, const std::string& b,
                                  bool secret) {
    if (a != b) changes.push_back({key, a, b, secret});
  };
  compare("mail.user", before.user, after.user, false);
  compare("mail.password", before.password, after.password, true);
  compare("ras.user", before.rasUser, after.rasUser, false);
  compare("ras.password", before.rasPassword, after.rasPassword, true);
  compare("mailqor.user", before.mailUser, after.mailUser, false);
  return changes;
}

Json ChangesJson(const std::vector<FieldChange>& changes) {
  Json json = Json::object();
  for (const FieldChange& change : changes) {
    json[change.key] = {{"before", change.secret ? kHiddenSecret : change.before},
                        {"after", change.secret ? kChangedSecret : change.after}};
  }
  return json;
}

void PrintChanges(const std::vector<FieldChange>& changes, std::ostream& out) {
  using velmora::store::Quoted;
  for (const FieldChange& change : changes) {
    out << "  " << change.key << ": ";
    if (change.secret) {
      out << kChangedSecret << '\n';
    } else {
      out << Quoted(change.before) << " -> " << Quoted(change.after) << '\n';
    }
  }
}

}  // namespace velmora::qor_tool
