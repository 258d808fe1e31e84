#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// INI ("profile") files, read and written the way the Windows profile calls do.
// Values are raw 8-bit bytes; converting them is the caller's business.
namespace velmora::platform {

// The value of `key` in `section` of the file at `path`, or `defaultValue`
// when the file, the section or the key is missing. Section and key match
// without regard to case; the first match wins; blanks around the value and one
// pair of surrounding quotes are dropped; the result is cut to `size` - 1 bytes.
std::string ProfileRead(std::string_view section, std::string_view key,
                        std::string_view defaultValue, std::size_t size, const std::string& path);

// Sets `key` in `section` to `value`, adding the section or key when missing
// and creating the file when missing; every other byte of the file stays as it
// was. True on success. A section, key or value holding a line break is
// refused (false, nothing written): it would write lines of its own.
bool ProfileWrite(std::string_view section, std::string_view key, std::string_view value,
                  const std::string& path);

}  // namespace velmora::platform
