#pragma once
// A named, typed preference that reads and writes like a variable:
//
//   static constexpr zs::PrefProperty<int> coins{"TotalCoins", 0};
//   coins += 5;        // one read, one write
//   int now = coins;   // one read
//
// Every access goes to the store (Prefs); nothing is cached, so what any code wrote is what
// the next read anywhere sees. constexpr-constructible: safe to use from static initialisers.

#include <string>
#include <string_view>
#include <type_traits>

#include "platform/prefs/Prefs.h"

namespace zs {

template <class T>
class PrefProperty {
    static_assert(std::is_same_v<T, int> || std::is_same_v<T, float> ||
                  std::is_same_v<T, std::string>);
    static constexpr bool kIsString = std::is_same_v<T, std::string>;

  public:
    /// What a write takes and the default is kept as: T, or string_view for strings.
    using Arg = std::conditional_t<kIsString, std::string_view, T>;

    constexpr PrefProperty(std::string_view key, Arg def) : key_(key), default_(def) {}

    constexpr std::string_view Key() const { return key_; }
    constexpr Arg Default() const { return default_; }

    T Get() const {
        if constexpr (std::is_same_v<T, int>) {
            return Prefs::GetInt(key_, default_);
        } else if constexpr (std::is_same_v<T, float>) {
            return Prefs::GetFloat(key_, default_);
        } else {
            return Prefs::GetString(key_, default_);
        }
    }

    /// The stored string (or the default) without a copy; valid until the next write.
    std::string_view View() const requires kIsString {
        const std::string* stored = Prefs::FindString(key_);
        return stored ? std::string_view(*stored) : default_;
    }

    void Set(Arg value) const {
        if constexpr (std::is_same_v<T, int>) {
            Prefs::SetInt(key_, value);
        } else if constexpr (std::is_same_v<T, float>) {
            Prefs::SetFloat(key_, value);
        } else {
            Prefs::SetString(key_, value);
        }
    }

    operator T() const { return Get(); }
    const PrefProperty& operator=(Arg value) const {
        Set(value);
        return *this;
    }

    const PrefProperty& operator+=(T delta) const requires(!kIsString) {
        Set(Get() + delta);
        return *this;
    }
    const PrefProperty& operator-=(T delta) const requires(!kIsString) {
        Set(Get() - delta);
        return *this;
    }

    /// Strings compare without the caller spelling out a conversion.
    friend bool operator==(const PrefProperty& property, std::string_view text) requires kIsString {
        return property.View() == text;
    }

  private:
    std::string_view key_;
    Arg default_;
};

}  // namespace zs
