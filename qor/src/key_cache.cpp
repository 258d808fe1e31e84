/*
 * Both lookups hash the key text into a tag, lock the mutex, search entries_ and, on a miss, run
 * Derive; Hand then copies the key into the caller's buffer. Entry pointers passed between these
 * steps stay good only while the lock is held, since a later derivation or Clear() may move or
 * destroy entries. One counter, clock_, stamps both derivations and uses, so their order needs no
 * wall time.
 */
#include "key_cache.h"

#include <algorithm>
#include <cstring>

#include "key_derivation.h"

namespace qor {

KeyCache& KeyCache::Instance() {
  static KeyCache cache;
  return cache;
}

KeyCache::KeyCache() : tagKey_(crypto_generichash_KEYBYTES) {
  // Without this key TagOf fails, and both lookups return false.
  if (tagKey_.allocated()) {
    randombytes_buf(tagKey_.data(), tagKey_.size());
  }
  // Derive evicts before it would exceed this capacity, so its push_back does not reallocate.
  entries_.reserve(kKeyCacheCapacity);
}

bool KeyCache::KeyForDecryption(std::string_view keyText, const Salt& salt, const KdfParams& params,
                                SecureBuffer& key) {
  Tag tag;
  if (!TagOf(keyText, tag)) {
    return false;
  }
  // Held through a derivation too, so a second thread asking for the same key waits and then finds
  // the stored entry instead of running Argon2id again.
  const std::lock_guard lock(mutex_);
  Entry* entry = Find(tag, salt, params);
  if (entry == nullptr) {
    entry = Derive(keyText, tag, salt, params);
  }
  return entry != nullptr && Hand(*entry, key);
}

bool KeyCache::KeyForEncryption(std::string_view keyText, const KdfParams& params, Salt& salt,
                                SecureBuffer& key) {
  Tag tag;
  if (!TagOf(keyText, tag)) {
    return false;
  }
  const std::lock_guard lock(mutex_);
  Entry* entry = FindNewest(tag, params);
  if (entry == nullptr) {
    Salt fresh;
    randombytes_buf(fresh.data(), fresh.size());
    entry = Derive(keyText, tag, fresh, params);
  }
  if (entry == nullptr) {
    return false;
  }
  salt = entry->salt;
  return Hand(*entry, key);
}

void KeyCache::Clear() {
  const std::lock_guard lock(mutex_);
  entries_.clear();  // each entry's key buffer wipes itself
}

bool KeyCache::TagOf(std::string_view keyText, Tag& tag) const {
  return tagKey_.allocated() &&
         crypto_generichash(tag.data(), tag.size(),
                            reinterpret_cast<const unsigned char*>(keyText.data()), keyText.size(),
                            tagKey_.data(), tagKey_.size()) == 0;
}

KeyCache::Entry* KeyCache::Find(const Tag& tag, const Salt& salt, const KdfParams& params) {
  const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) {
    return entry.params == params && entry.salt == salt &&
           sodium_memcmp(entry.tag.data(), tag.data(), tag.size()) == 0;
  });
  return found != entries_.end() ? &*found : nullptr;
}

KeyCache::Entry* KeyCache::FindNewest(const Tag& tag, const KdfParams& params) {
  Entry* newest = nullptr;
  for (Entry& entry : entries_) {
    if (entry.params == params && sodium_memcmp(entry.tag.data(), tag.data(), tag.size()) == 0 &&
        (newest == nullptr || entry.derivedAt > newest->derivedAt)) {
      newest = &entry;
    }
  }
  return newest;
}

KeyCache::Entry* KeyCache::Derive(std::string_view keyText, const Tag& tag, const Salt& salt,
                                  const KdfParams& params) {
  // usedAt stays 0 until Hand stamps it under the same lock. Nothing is evicted until the new key
  // exists, so a failed run costs no cached entry.
  Entry entry{tag, params, salt, SecureBuffer(kKeySize), ++clock_, 0};
  if (!entry.key.allocated() || !DeriveKey(keyText, salt, params, entry.key)) {
    return nullptr;
  }
  if (entries_.size() >= kKeyCacheCapacity) {
    EvictLeastRecentlyUsed();
  }
  entries_.push_back(std::move(entry));
  return &entries_.back();
}

bool KeyCache::Hand(Entry& entry, SecureBuffer& key) {
  if (key.size() != entry.key.size()) {
    return false;
  }
  // With A last used at 2 and B at 4, using A again stamps it 5, so B is evicted first.
  entry.usedAt = ++clock_;
  std::memcpy(key.data(), entry.key.data(), key.size());
  return true;
}

void KeyCache::EvictLeastRecentlyUsed() {
  const auto oldest =
      std::min_element(entries_.begin(), entries_.end(),
                       [](const Entry& a, const Entry& b) { return a.usedAt < b.usedAt; });
  if (oldest != entries_.end()) {
    entries_.erase(oldest);
  }
}

}  // namespace qor
