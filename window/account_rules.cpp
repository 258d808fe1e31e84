#include "window/account_rules.h"

#include <array>

#include "store/text.h"
#include "window/texts.h"

namespace velmora::window {

std::optional<AccountProblem> FirstAccountProblem(const AccountTexts& texts) {
  const auto blank = [](std::string_view text) { return store::TrimSpaces(text).empty(); };
  const bool hasRasUser = !blank(texts.rasUser);
  const bool hasRasPassword = !blank(texts.rasPassword);

  struct Check {
    bool fails;
    AccountProblem problem;
  };
  const std::array<Check, 5> checks{{
      {blank(texts.user), {texts::kNeedUser, AccountBox::kUser}},
      {blank(texts.password), {texts::kNeedPassword, AccountBox::kPassword}},
      {blank(texts.mailUser), {texts::kNeedMailUser, AccountBox::kMailUser}},
      {hasRasPassword && !hasRasUser, {texts::kNeedRasUser, AccountBox::kRasUser}},
      {hasRasUser && !hasRasPassword, {texts::kNeedRasPassword, AccountBox::kRasPassword}},
  }};
  for (const Check& check : checks) {
    if (check.fails) return check.problem;
  }
  return std::nullopt;
}

}  // namespace velmora::window
