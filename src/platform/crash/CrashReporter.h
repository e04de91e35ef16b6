#pragma once
// Crash reports on the desktop, in <data folder>/crashes/.
//
// - A fatal signal (SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL) or an exception that reaches
//   std::terminate writes a report, then the process dies as it would have (the signal's
//   default action; abort for terminate). The signal handler runs on its own stack and makes
//   only async-signal-safe calls: it formats into a fixed buffer, unwinds with libunwind's
//   local unwinder and names frames from the symbol table (both documented safe in a signal
//   handler), and writes with open/write/close.
// - Such a report is written as "crash-<UTC time>-<pid>.new". The next start (Announce)
//   demangles its frame names, renames it to ".txt" and logs one line naming it.
// - WriteNonFatal writes a report of a caught error at once as "nonfatal-...txt".
// - A report holds the time, the app's version and package, the signal or the exception's
//   type and text, and the backtrace. Nothing else: no preference values, no command line,
//   no environment (the driver's session token lives in neither file nor report).

#include <filesystem>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace zs {

class CrashReporter {
public:
    /// Where reports go (`dataDir`/crashes) and what they say of the app; enough for
    /// non-fatal reports. Call again to move them.
    static void Configure(const std::filesystem::path& dataDir, std::string_view version,
                          std::string_view packageId);
    /// Configure, then the fatal-signal and terminate handlers (once per process).
    static void Install(const std::filesystem::path& dataDir, std::string_view version,
                        std::string_view packageId);
    static bool configured();
    /// The report's path; empty (with an error line) when it could not be written.
    static std::filesystem::path WriteNonFatal(std::string_view type, std::string_view message);
    /// Reports of earlier runs not yet named: each gets one log line and is made readable.
    static std::vector<std::filesystem::path> Announce(const std::filesystem::path& dataDir);

    /// The readable name of a type ("InvalidOperationException"), for reports.
    static std::string TypeName(const std::type_info& type);

    static std::filesystem::path Folder(const std::filesystem::path& dataDir) { return dataDir / "crashes"; }
};

}  // namespace zs
