#pragma once
// Preference backend that lives in memory only: the default when the app installs none,
// so unit tests of game code need no files, and the read cache of the SQLite backend.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/prefs/PrefsStore.h"

namespace zs {

class MemoryPrefsStore : public PrefsStore {
  public:
    const PrefValue* Find(std::string_view key) const override;
    void Set(std::string_view key, PrefValue value) override;
    bool Erase(std::string_view key) override;

    std::size_t Size() const { return values_.size(); }
    void Clear() { values_.clear(); }

  private:
    // Transparent hash and equality: a lookup by string_view builds no std::string.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept {
            return std::hash<std::string_view>{}(key);
        }
    };
    std::unordered_map<std::string, PrefValue, KeyHash, std::equal_to<>> values_;
};

}  // namespace zs
