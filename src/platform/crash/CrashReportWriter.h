#pragma once
// Formats and writes one crash report without allocating: every call here is
// async-signal-safe, so the fatal-signal handler uses it as it is.

#include <cstddef>
#include <cstdint>

namespace zs {

class CrashReportWriter {
public:
    /// Opens `path` for a new report (mode 0600); ok() is false when it cannot.
    explicit CrashReportWriter(const char* path);
    ~CrashReportWriter();
    CrashReportWriter(const CrashReportWriter&) = delete;
    CrashReportWriter& operator=(const CrashReportWriter&) = delete;

    bool ok() const { return fd_ >= 0; }
    CrashReportWriter& Text(const char* s);
    CrashReportWriter& Text(const char* s, std::size_t n);
    CrashReportWriter& Decimal(std::int64_t v);
    CrashReportWriter& Hex(std::uintptr_t v);
    /// "2027-01-03T04:48:38Z" of the wall clock now.
    CrashReportWriter& UtcNow();
    /// "#NN 0x<ip> <symbol>+0x<offset>" per frame of the calling thread, skipping `skip`.
    CrashReportWriter& Backtrace(int skip);
    void Flush();

    /// Appends the UTC time as "20270103T044838Z" to `out` (at least 17 bytes free).
    static char* CompactUtcNow(char* out);
    static char* AppendDecimal(char* out, std::int64_t v);

private:
    int fd_ = -1;
    char buf_[2048];
    std::size_t used_ = 0;
};

}  // namespace zs
