/*
 * Formats the system clock's current second as UTC; gmtime_r fills a local tm, not shared storage.
 */
#include "platform/engine/UtcStamp.h"

#include <ctime>

namespace zs {

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &tm);
    return text;
}

}  // namespace zs
