/*
 * Maps the four text fields of the parameters record onto fixed offsets in its bytes, decoding on
 * each read and writing in place, so the rest of the record is untouched by the setters.
 */
#include "store/parameters_record.h"

#include "store/record_field.h"

namespace velmora::store {
namespace {

constexpr FieldSpan kUser{0, ParametersRecord::kTextWidth};
constexpr FieldSpan kPassword{25, ParametersRecord::kTextWidth};
// Not next to the password, which ends at byte 49: bytes 50 to 76 belong to no field here, nor do
// those from 127 on.
constexpr FieldSpan kRasUser{77, ParametersRecord::kTextWidth};
constexpr FieldSpan kRasPassword{102, ParametersRecord::kTextWidth};

}  // namespace

ParametersRecord::ParametersRecord() = default;

std::string ParametersRecord::User() const { return ReadTextField(bytes_, kUser); }
std::string ParametersRecord::Password() const { return ReadTextField(bytes_, kPassword); }
std::string ParametersRecord::RasUser() const { return ReadTextField(bytes_, kRasUser); }
std::string ParametersRecord::RasPassword() const { return ReadTextField(bytes_, kRasPassword); }

void ParametersRecord::SetUser(std::string_view utf8) { WriteTextField(bytes_, kUser, utf8); }
void ParametersRecord::SetPassword(std::string_view utf8) {
  WriteTextField(bytes_, kPassword, utf8);
}
void ParametersRecord::SetRasUser(std::string_view utf8) { WriteTextField(bytes_, kRasUser, utf8); }
void ParametersRecord::SetRasPassword(std::string_view utf8) {
  WriteTextField(bytes_, kRasPassword, utf8);
}

}  // namespace velmora::store
