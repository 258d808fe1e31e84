// The two cipher entry points and their diagnostics. The file format is
// described in file_header.h.

#include "qor/qor.h"

#include <sodium.h>

#include <span>
#include <string_view>
#include <vector>

#include "bounded_file_reader.h"
#include "file_header.h"
#include "key_cache.h"
#include "key_derivation.h"
#include "replacement_file.h"
#include "secure_buffer.h"
#include "size_limits.h"
#include "sodium_runtime.h"

namespace qor {
namespace {

bool Usable(const char* source, const char* destination, const char* key) {
  return source != nullptr && destination != nullptr && key != nullptr && *source != '\0' &&
         *destination != '\0' && *key != '\0' && EnsureSodium();
}

bool WriteReplacement(const char* destination, ReplacementFile::KeptBits kept,
                      ReplacementFile::Survival survival, std::span<const unsigned char> first,
                      std::span<const unsigned char> second = {}) {
  ReplacementFile file;
  return file.Open(destination, kept) && file.Write(first.data(), first.size()) &&
         file.Write(second.data(), second.size()) && file.Commit(survival);
}

bool Encrypt(const char* source, const char* destination, std::string_view keyText) {
  SecureBuffer plain;
  // The plaintext is taken only from the caller's own file with this one
  // name: a link, a second name someone else can reach, or someone else's
  // file put at the name could hand over bytes not meant to be enciphered
  // under this key.
  if (!ReadBoundedFile(source, kMaxPlaintextSize, plain,
                       {.refuseLink = true, .refuseHardLinks = true, .refuseOthers = true})) {
    return false;
  }
  FileHeader header;
  header.kdf = kDefaultKdfParams;
  SecureBuffer key(kKeySize);
  if (!key.allocated() ||
      !KeyCache::Instance().KeyForEncryption(keyText, header.kdf, header.salt, key)) {
    return false;
  }
  randombytes_buf(header.nonce.data(), header.nonce.size());
  const HeaderBytes headerBytes = EncodeHeader(header);

  std::vector<unsigned char> sealed(plain.size() + kTagSize);
  unsigned long long sealedSize = 0;
  if (crypto_aead_xchacha20poly1305_ietf_encrypt(
          sealed.data(), &sealedSize, plain.data(), plain.size(), headerBytes.data(),
          headerBytes.size(), nullptr, header.nonce.data(), key.data()) != 0 ||
      sealedSize != sealed.size()) {
    return false;
  }
  // A power cut leaves the old enciphered file or the new one, never a torn
  // one; making the replacement itself durable is the caller's part.
  return WriteReplacement(destination, ReplacementFile::KeptBits::kAnyOwners,
                          ReplacementFile::Survival::kOldOrNew, headerBytes, sealed);
}

bool Decrypt(const char* source, const char* destination, std::string_view keyText) {
  SecureBuffer file;
  if (!ReadBoundedFile(source, kMaxCiphertextSize, file) || file.size() < kHeaderSize + kTagSize) {
    return false;
  }
  const std::span<const unsigned char> bytes(file.data(), file.size());
  const auto header = DecodeHeader(bytes);
  if (!header) {
    return false;
  }
  SecureBuffer key(kKeySize);
  if (!key.allocated() ||
      !KeyCache::Instance().KeyForDecryption(keyText, header->salt, header->kdf, key)) {
    return false;
  }
  const auto sealed = bytes.subspan(kHeaderSize);
  SecureBuffer plain(sealed.size() - kTagSize);
  unsigned long long plainSize = 0;
  if (!plain.allocated() ||
      crypto_aead_xchacha20poly1305_ietf_decrypt(plain.data(), &plainSize, nullptr, sealed.data(),
                                                 sealed.size(), bytes.data(), kHeaderSize,
                                                 header->nonce.data(), key.data()) != 0 ||
      plainSize != plain.size()) {
    return false;
  }
  // Plaintext: a file someone else put at the destination lends it no bits.
  // It is a temporary its caller reads and deletes, not worth a flush; a
  // caller that keeps it flushes it itself.
  return WriteReplacement(destination, ReplacementFile::KeptBits::kOwnOnly,
                          ReplacementFile::Survival::kAnything, {plain.data(), plain.size()});
}

// Runs one entry point. No exception may cross the C interface (the caller
// may not even be C++): running out of memory, the one a caller can meet, is a
// failure like any other, and whatever was half made is gone with the stack.
int AtTheEdge(bool (*operation)(const char*, const char*, std::string_view), const char* source,
              const char* destination, const char* key) noexcept {
  try {
    return Usable(source, destination, key) && operation(source, destination, key) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

}  // namespace
}  // namespace qor

extern "C" {

QOR_API int QOR_CALL EncryptFile(const char* source, const char* destination, const char* key) {
  return qor::AtTheEdge(qor::Encrypt, source, destination, key);
}

QOR_API int QOR_CALL DecryptFile(const char* source, const char* destination, const char* key) {
  return qor::AtTheEdge(qor::Decrypt, source, destination, key);
}

QOR_API unsigned long long QOR_CALL qor_derivation_count(void) { return qor::DerivationCount(); }

QOR_API void QOR_CALL qor_clear_key_cache(void) { qor::KeyCache::Instance().Clear(); }

}  // extern "C"
