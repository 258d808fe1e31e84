/*
 * Maps the named fields of a connection record onto fixed offsets in its byte array. Getters
 * decode from the bytes on each call and setters write straight back into them, so no decoded copy
 * can fall out of step, and bytes outside these fields are left alone by the setters.
 */
#include "store/connection_record.h"

#include "store/record_field.h"

namespace velmora::store {
namespace {

constexpr std::size_t kRecordNumberOffset = 0;
// The text fields lie end to end: 4 + 5 = 9, 9 + 50 = 59, 59 + 50 = 109, 109 + 50 = 159, where the
// port begins. Changing one width would shift the fields after it.
constexpr FieldSpan kType{4, ConnectionRecord::kTypeWidth};
constexpr FieldSpan kConnectionName{9, ConnectionRecord::kTextWidth};
constexpr FieldSpan kServer{59, ConnectionRecord::kTextWidth};
constexpr FieldSpan kAddress{109, ConnectionRecord::kTextWidth};
constexpr std::size_t kPortOffset = 159;

}  // namespace

ConnectionRecord::ConnectionRecord() = default;

std::int16_t ConnectionRecord::RecordNumber() const {
  return ReadInt16(bytes_, kRecordNumberOffset);
}
void ConnectionRecord::SetRecordNumber(std::int16_t value) {
  WriteInt16(bytes_, kRecordNumberOffset, value);
}

std::string ConnectionRecord::Type() const { return ReadTextField(bytes_, kType); }
std::string ConnectionRecord::ConnectionName() const {
  return ReadTextField(bytes_, kConnectionName);
}
std::string ConnectionRecord::Server() const { return ReadTextField(bytes_, kServer); }
std::string ConnectionRecord::Address() const { return ReadTextField(bytes_, kAddress); }

// Each text setter fills the whole width, so nothing of a longer earlier text remains.
void ConnectionRecord::SetType(std::string_view utf8) { WriteTextField(bytes_, kType, utf8); }
void ConnectionRecord::SetConnectionName(std::string_view utf8) {
  WriteTextField(bytes_, kConnectionName, utf8);
}
void ConnectionRecord::SetServer(std::string_view utf8) { WriteTextField(bytes_, kServer, utf8); }
void ConnectionRecord::SetAddress(std::string_view utf8) { WriteTextField(bytes_, kAddress, utf8); }

std::int16_t ConnectionRecord::Port() const { return ReadInt16(bytes_, kPortOffset); }
void ConnectionRecord::SetPort(std::int16_t value) { WriteInt16(bytes_, kPortOffset, value); }

}  // namespace velmora::store
