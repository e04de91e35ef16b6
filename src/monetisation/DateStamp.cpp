/*
 * Converts instants between Unix seconds, UTC ticks, the packed stored number and local wall-clock
 * ticks. Writing goes through Pack and Format; reading goes through Parse, which ends in Unpack,
 * so callers get UTC ticks without flag bits.
 */
#include "monetisation/DateStamp.h"

#include <charconv>
#include <cmath>
#include <ctime>

namespace zs {

std::int64_t DateStamp::TicksFromUnix(double unixSeconds) {
    return kUnixEpochTicks + static_cast<std::int64_t>(std::llround(unixSeconds * kTicksPerSecond));
}

double DateStamp::UnixFromTicks(std::int64_t utcTicks) {
    return static_cast<double>(utcTicks - kUnixEpochTicks) / kTicksPerSecond;
}

std::int64_t DateStamp::Pack(std::int64_t utcTicks) {
    // Unix time 0, for example, is 621355968000000000 ticks and packs to -8602016068854775808.
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(utcTicks) & ~kFlagBits) | kLocalBit);
}

std::string DateStamp::Format(std::int64_t utcTicks) { return std::to_string(Pack(utcTicks)); }

std::int64_t DateStamp::Unpack(std::int64_t packed) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(packed) & ~kFlagBits);
}

std::optional<std::int64_t> DateStamp::Parse(std::string_view text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, value);
    // The end check refuses a number with something behind it, such as "12x", which from_chars
    // alone would accept.
    if (text.empty() || ec != std::errc() || p != end) return std::nullopt;
    return Unpack(value);
}

std::int64_t DateStamp::ToLocal(std::int64_t utcTicks) {
    // The zone's offset at that instant, by today's rules (as the device would read it).
    const std::int64_t rel = utcTicks - kUnixEpochTicks;
    // Rounds down before 1970 too, where plain division would round towards zero: one tick before
    // the epoch gives second -1, not 0.
    std::time_t seconds = static_cast<std::time_t>(rel >= 0 ? rel / kTicksPerSecond
                                                            : -((-rel + kTicksPerSecond - 1) / kTicksPerSecond));
    std::tm tm{};
    if (!localtime_r(&seconds, &tm)) return utcTicks;
    return utcTicks + static_cast<std::int64_t>(tm.tm_gmtoff) * kTicksPerSecond;
}

}  // namespace zs
