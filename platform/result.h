#pragma once

#include <string>
#include <utility>

namespace velmora::platform {

// The outcome of a platform call: success, or failure with a short Spanish
// reason ("permiso denegado") that the caller puts into its own sentence.
class [[nodiscard]] Result {
 public:
  static Result Success() { return Result(true, {}); }
  static Result Failure(std::string reason) { return Result(false, std::move(reason)); }

  bool ok() const { return ok_; }
  explicit operator bool() const { return ok_; }
  // Empty on success.
  const std::string& reason() const { return reason_; }

 private:
  Result(bool ok, std::string reason) : ok_(ok), reason_(std::move(reason)) {}

  bool ok_;
  std::string reason_;
};

}  // namespace velmora::platform
