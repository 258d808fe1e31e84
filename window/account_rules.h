#pragma once

#include <optional>
#include <string_view>

namespace velmora::window {

// The five account boxes, by what they hold.
enum class AccountBox { kUser, kPassword, kMailUser, kRasUser, kRasPassword };

struct AccountProblem {
  const char* message;  // the information message, word for word
  AccountBox box;       // where the focus goes
};

// The texts a save checks, as they stand in the boxes.
struct AccountTexts {
  std::string_view user;
  std::string_view password;
  std::string_view mailUser;
  std::string_view rasUser;
  std::string_view rasPassword;
};

// The checks of a save in their order; the first that fails, or nothing
// when the account may be saved. Every text is judged trimmed. The window
// and the qor tool's `set` hold a change to the same rules through this.
std::optional<AccountProblem> FirstAccountProblem(const AccountTexts& texts);

}  // namespace velmora::window
