#pragma once
// The stored form of a timed-reward stamp, kept byte for byte as earlier versions wrote it:
// the signed decimal text of a packed 64-bit date. The UTC instant in 100 ns ticks since
// 0001-01-01 00:00:00 UTC sits in bits 0-61; bit 63 is set (a local time) and bit 62 clear,
// so the text is a negative number. Reading clears the two top bits.
//
// Instants are kept in ticks throughout, so a stamp read back is exactly the one written.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zs {

struct DateStamp {
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    /// Ticks from 0001-01-01 to 1970-01-01, UTC.
    static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;
    static constexpr std::uint64_t kLocalBit = 1ull << 63;
    static constexpr std::uint64_t kFlagBits = 3ull << 62;

    /// UTC ticks of a Unix time in seconds.
    static std::int64_t TicksFromUnix(double unixSeconds);
    static double UnixFromTicks(std::int64_t utcTicks);

    /// The packed value and its text for a UTC instant.
    static std::int64_t Pack(std::int64_t utcTicks);
    static std::string Format(std::int64_t utcTicks);
    /// The UTC instant of a packed value (top two bits cleared).
    static std::int64_t Unpack(std::int64_t packed);
    /// The UTC instant of a stored text; empty unless the whole text is a signed 64-bit
    /// decimal integer.
    static std::optional<std::int64_t> Parse(std::string_view text);

    /// The wall-clock ticks of a UTC instant under the device's current zone rules.
    static std::int64_t ToLocal(std::int64_t utcTicks);
};

}  // namespace zs
