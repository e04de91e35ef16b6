/*
 * Keeps preferences in a hash map searched by string_view, with a missing key reported as null or
 * false.
 */
#include "platform/prefs/MemoryPrefsStore.h"

#include <utility>

namespace zs {

const PrefValue* MemoryPrefsStore::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void MemoryPrefsStore::Set(std::string_view key, PrefValue value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        it->second = std::move(value);
    } else {
        // An owned key string is built only here, for a new key; overwriting reuses the stored
        // one.
        values_.emplace(std::string(key), std::move(value));
    }
}

bool MemoryPrefsStore::Erase(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return false;
    values_.erase(it);
    return true;
}

}  // namespace zs
