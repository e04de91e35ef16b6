#pragma once
// Which integers are named values of an enum, found at compile time from the compiler's
// spelling of a template argument: an enumerator prints as its name, any other value as a
// cast, "(E)7". Reflection uses it so that content and the driver can store only values
// the code knows (a state machine's switch meets no state 99). Values from kLow to kHigh
// are probed; an enum with none named there is treated as unknown (any value goes).

#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>
#include <utility>

namespace zs {

namespace enum_detail {

template <auto V>
constexpr bool IsNamed() {
    std::string_view f = __PRETTY_FUNCTION__;  // "... [with auto V = E::Name]" or "[V = (E)7]"
    std::size_t at = f.rfind("V = ");
    if (at == std::string_view::npos || at + 4 >= f.size()) return false;
    char c = f[at + 4];
    return c != '(' && c != '-' && !(c >= '0' && c <= '9');
}

template <class E, int Low, int... I>
constexpr std::array<bool, sizeof...(I)> Probe(std::integer_sequence<int, I...>) {
    return {IsNamed<static_cast<E>(Low + I)>()...};
}

}  // namespace enum_detail

template <class E>
struct EnumValues {
    static_assert(std::is_enum_v<E>);
    static constexpr int kLow = -16;
    static constexpr int kHigh = 127;
    static constexpr auto kNamed =
        enum_detail::Probe<E, kLow>(std::make_integer_sequence<int, kHigh - kLow + 1>{});

    /// Whether any value was found named (else the enum is unknown to the probe).
    static constexpr bool Known() {
        for (bool b : kNamed)
            if (b) return true;
        return false;
    }
    static constexpr bool Has(long long v) {
        if (!Known()) return true;
        return v >= kLow && v <= kHigh && kNamed[static_cast<std::size_t>(v - kLow)];
    }
    static constexpr int Min() {
        for (int v = kLow; v <= kHigh; ++v)
            if (kNamed[static_cast<std::size_t>(v - kLow)]) return v;
        return 0;
    }
    static constexpr int Max() {
        for (int v = kHigh; v >= kLow; --v)
            if (kNamed[static_cast<std::size_t>(v - kLow)]) return v;
        return 0;
    }
};

}  // namespace zs
