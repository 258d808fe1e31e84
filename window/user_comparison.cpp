/*
 * Normalises both names in the same way before comparing, so " ana" and "ANA " do not differ.
 */
#include "window/user_comparison.h"

#include "store/text.h"

namespace velmora::window {

bool UsersDiffer(std::string_view qorUser, std::string_view mailUser) {
  return store::UpperCaseAnsi(store::TrimSpaces(qorUser)) !=
         store::UpperCaseAnsi(store::TrimSpaces(mailUser));
}

}  // namespace velmora::window
