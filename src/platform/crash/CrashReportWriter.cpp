/*
 * Formats a report into a fixed buffer and writes it out with plain system calls. The number, time
 * and backtrace methods build their pieces on the stack and pass them to Text, which fills the
 * buffer and calls Flush when it is full; the destructor writes what is left. When the file could
 * not be opened the calls still work, but their bytes are dropped.
 */
#include "platform/crash/CrashReportWriter.h"

#define UNW_LOCAL_ONLY
#include <libunwind.h>

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cstring>

namespace zs {
namespace {

struct Civil {
    std::int64_t y;
    unsigned m, d, hh, mm, ss;
};

// Days since the epoch to a calendar date (Howard Hinnant's civil_from_days): no libc calls,
// so it serves in a signal handler where gmtime may not.
Civil CivilNow() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    const std::int64_t secs = ts.tv_sec;
    std::int64_t days = secs / 86400;
    std::int64_t rem = secs % 86400;
    // Division rounds toward zero, so a time before 1970 needs a step back: -1 second gives day 0
    // and rem -1, corrected to day -1 and 86399.
    if (rem < 0) rem += 86400, --days;
    // Moves day zero to 1 March of year 0, which puts the leap day at the end of the counted year.
    // For 1970-01-01 this gives era 4, doe 135080, yoe 369, doy 306 and mp 10, hence day 1, month
    // 1.
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(days - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // January and February close a year that began in March, so they belong to the next calendar
    // year: 369 + 1600 + 1 = 1970.
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
    return {y, m, d, static_cast<unsigned>(rem / 3600), static_cast<unsigned>(rem / 60 % 60),
            static_cast<unsigned>(rem % 60)};
}

char* Two(char* out, unsigned v) {
    *out++ = static_cast<char>('0' + v / 10 % 10);
    *out++ = static_cast<char>('0' + v % 10);
    return out;
}

}  // namespace

CrashReportWriter::CrashReportWriter(const char* path) {
    // O_EXCL makes the open fail when the path already exists, so an earlier report is not
    // overwritten.
    fd_ = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
}

CrashReportWriter::~CrashReportWriter() {
    Flush();
    if (fd_ >= 0) {
        ::fsync(fd_);
        ::close(fd_);
    }
}

void CrashReportWriter::Flush() {
    std::size_t done = 0;
    while (fd_ >= 0 && done < used_) {
        const ssize_t n = ::write(fd_, buf_ + done, used_ - done);
        // A short write carries on from where it stopped; a failed one gives up the rest. used_ is
        // reset either way, because Text loops until there is room and would never end on a buffer
        // that stayed full.
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    used_ = 0;
}

CrashReportWriter& CrashReportWriter::Text(const char* s, std::size_t n) {
    while (n > 0) {
        if (used_ == sizeof buf_) Flush();
        // Long input goes through in pieces: 5000 bytes into an empty buffer are taken as 2048,
        // 2048 and 904.
        const std::size_t take = n < sizeof buf_ - used_ ? n : sizeof buf_ - used_;
        std::memcpy(buf_ + used_, s, take);
        used_ += take;
        s += take;
        n -= take;
    }
    return *this;
}

CrashReportWriter& CrashReportWriter::Text(const char* s) { return Text(s, s ? std::strlen(s) : 0); }

char* CrashReportWriter::AppendDecimal(char* out, std::int64_t v) {
    char digits[24];
    int n = 0;
    // Negating as unsigned also covers the lowest int64 value, whose positive form does not fit
    // the signed type.
    std::uint64_t u = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    do digits[n++] = static_cast<char>('0' + u % 10);
    while (u /= 10);
    if (v < 0) *out++ = '-';
    while (n > 0) *out++ = digits[--n];
    return out;
}

CrashReportWriter& CrashReportWriter::Decimal(std::int64_t v) {
    char text[24];
    return Text(text, static_cast<std::size_t>(AppendDecimal(text, v) - text));
}

CrashReportWriter& CrashReportWriter::Hex(std::uintptr_t v) {
    // Two digits per byte plus "0x". Digits are filled in from the end, so leading zeros never
    // appear: 255 gives 0xff and 0 gives 0x0.
    char text[2 + 2 * sizeof v];
    char* p = text + sizeof text;
    do *--p = "0123456789abcdef"[v & 15];
    while (v >>= 4);
    *--p = 'x';
    *--p = '0';
    return Text(p, static_cast<std::size_t>(text + sizeof text - p));
}

CrashReportWriter& CrashReportWriter::UtcNow() {
    const Civil c = CivilNow();
    char text[40];
    char* p = AppendDecimal(text, c.y);
    *p++ = '-';
    p = Two(p, c.m);
    *p++ = '-';
    p = Two(p, c.d);
    *p++ = 'T';
    p = Two(p, c.hh);
    *p++ = ':';
    p = Two(p, c.mm);
    *p++ = ':';
    p = Two(p, c.ss);
    *p++ = 'Z';
    return Text(text, static_cast<std::size_t>(p - text));
}

char* CrashReportWriter::CompactUtcNow(char* out) {
    const Civil c = CivilNow();
    out = AppendDecimal(out, c.y);
    out = Two(Two(out, c.m), c.d);
    *out++ = 'T';
    out = Two(Two(Two(out, c.hh), c.mm), c.ss);
    *out++ = 'Z';
    // No terminator is written; the caller goes on from the returned end.
    return out;
}

CrashReportWriter& CrashReportWriter::Backtrace(int skip) {
    unw_context_t context;
    unw_cursor_t cursor;
    if (unw_getcontext(&context) != 0 || unw_init_local(&cursor, &context) != 0) return Text("  (no backtrace)\n");
    int frame = 0;
    do {
        if (skip > 0) {
            --skip;
            // In a do-while, continue still evaluates the condition, so unw_step moves past the
            // skipped frame. The count starts at Backtrace's own frame.
            continue;
        }
        unw_word_t ip = 0;
        unw_get_reg(&cursor, UNW_REG_IP, &ip);
        char name[512];
        unw_word_t offset = 0;
        Text("#");
        if (frame < 10) Text("0");
        Decimal(frame).Text(" ").Hex(ip).Text(" ");
        if (unw_get_proc_name(&cursor, name, sizeof name, &offset) == 0) Text(name).Text("+").Hex(offset);
        else Text("??");
        Text("\n");
        // The cap keeps the report short when endless recursion caused the crash.
        if (++frame >= 64) break;
    } while (unw_step(&cursor) > 0);
    return *this;
}

}  // namespace zs
