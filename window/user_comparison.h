#pragma once

#include <string_view>

namespace velmora::window {

// True when the QOR connection user and the MailQOR user differ once both are
// trimmed and upper-cased (Windows-1252 letters included). Loading warns on it
// and saving asks on it, by this one rule.
bool UsersDiffer(std::string_view qorUser, std::string_view mailUser);

}  // namespace velmora::window
