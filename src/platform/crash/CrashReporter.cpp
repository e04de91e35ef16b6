/*
 * Records fatal signals, uncaught exceptions and non-fatal errors as text files. Configure stores
 * the folder, version and package in g_setup, and Install then hooks the signals and
 * std::terminate. Both crash paths leave a raw ".new" file, because demangling names allocates
 * memory; Announce, called in a later run, turns each into a readable ".txt". WriteNonFatal runs
 * in a process that goes on, so it does both steps at once.
 */
#include "platform/crash/CrashReporter.h"

#include <cxxabi.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <mutex>
#include <sstream>
#include <typeinfo>

#include "platform/crash/CrashReportWriter.h"
#include "platform/engine/Log.h"

namespace zs {
namespace {

constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL};

// Everything the handler reads is laid out at install, in fixed storage.
struct Setup {
    // Empty until Configure fills it, and then ends in a slash, so ReportPath can append the file
    // name directly.
    char folder[3072] = {};  // ".../crashes/"
    char version[64] = {};
    char package[128] = {};
    std::atomic<bool> configured{false};
    std::atomic<bool> installed{false};
    std::atomic<int> reporting{0};  // a second fault while reporting goes straight to the default
    // Keeps the names of non-fatal reports apart when several are written within one second.
    std::atomic<int> nonFatalSerial{0};
    std::terminate_handler previousTerminate = nullptr;
};

Setup g_setup;
// The handler's whole call chain has to fit here: a path array of over 3 KB, the writer's 2 KB
// buffer and the unwinder's state.
alignas(16) char g_altStack[64 * 1024];

void CopyBounded(char* dst, std::size_t size, std::string_view src) {
    // Text that is too long is cut to size - 1 bytes, which leaves room for the terminator.
    const std::size_t n = src.size() < size - 1 ? src.size() : size - 1;
    std::memcpy(dst, src.data(), n);
    dst[n] = '\0';
}

const char* SignalName(int sig) {
    switch (sig) {
        case SIGSEGV: return "SIGSEGV (segmentation fault)";
        case SIGABRT: return "SIGABRT (abort)";
        case SIGFPE: return "SIGFPE (arithmetic error)";
        case SIGBUS: return "SIGBUS (bus error)";
        case SIGILL: return "SIGILL (illegal instruction)";
    }
    return "signal";
}

// "<folder><prefix>-<UTC>-<pid><suffix>", built without allocating.
void ReportPath(char* out, std::size_t size, const char* prefix, const char* suffix, int serial) {
    char* p = out;
    // Callers pass a buffer 64 bytes larger than the folder field. The stamp takes 16 bytes, pid
    // and serial at most 10 each, and the dashes, suffix and terminator the rest, so the tail
    // needs no bounds checks. A longer suffix would have to fit that reserve too.
    char* end = out + size - 64;  // room for the stamp, pid, serial and suffix
    for (const char* s = g_setup.folder; *s && p < end; ++s) *p++ = *s;
    for (const char* s = prefix; *s && p < end; ++s) *p++ = *s;
    *p++ = '-';
    p = CrashReportWriter::CompactUtcNow(p);
    *p++ = '-';
    p = CrashReportWriter::AppendDecimal(p, ::getpid());
    // Serial 0 means none and is left out, as in crash reports. Serial 2 with pid 4321 ends the
    // name in "-4321-2.txt".
    if (serial > 0) {
        *p++ = '-';
        p = CrashReportWriter::AppendDecimal(p, serial);
    }
    for (const char* s = suffix; *s; ++s) *p++ = *s;
    *p = '\0';
}

void Header(CrashReportWriter& w, const char* kind) {
    w.Text("Zombie Siege crash report\nkind: ").Text(kind).Text("\ntime: ").UtcNow();
    w.Text("\nversion: ").Text(g_setup.version).Text("\npackage: ").Text(g_setup.package);
    w.Text("\npid: ").Decimal(::getpid()).Text("\n");
}

void OnFatalSignal(int sig, siginfo_t* info, void*) {
    // Only the first caller sees 0. The count is shared with OnTerminate and never goes back, so a
    // fault inside the report code, or in another thread meanwhile, writes no second report.
    if (g_setup.reporting.fetch_add(1) == 0) {
        char path[sizeof g_setup.folder + 64];
        ReportPath(path, sizeof path, "crash", ".new", 0);
        // The writer must go out of scope before the raise below: its destructor flushes and syncs
        // the file, and the process does not survive the signal.
        CrashReportWriter w(path);
        if (w.ok()) {
            Header(w, "fatal signal");
            w.Text("signal: ").Text(SignalName(sig)).Text(", code ").Decimal(info ? info->si_code : 0);
            // An abort has no faulting address, so si_addr means nothing for it.
            if (info && sig != SIGABRT) w.Text(", address ").Hex(reinterpret_cast<std::uintptr_t>(info->si_addr));
            w.Text("\nbacktrace:\n").Backtrace(2);  // from the signal frame on, not the handler
        }
    }
    // SA_RESETHAND put the default back: the raised signal is delivered when we return and
    // ends the process as the fault would have.
    ::raise(sig);
}

void WriteExceptionReport(const char* path, const char* kind, std::string_view type, std::string_view message,
                          int skip) {
    CrashReportWriter w(path);
    // Failure to open is silent here; WriteNonFatal finds out by looking for the file afterwards.
    if (!w.ok()) return;
    Header(w, kind);
    w.Text("exception: ").Text(type.data(), type.size()).Text("\nmessage: ").Text(message.data(), message.size());
    w.Text("\nbacktrace:\n").Backtrace(skip);
}

[[noreturn]] void OnTerminate() {
    std::string type = "unknown", message;
    if (std::exception_ptr e = std::current_exception()) {
        try {
            // Throwing the exception again is the way to reach its type and text from an
            // exception_ptr. typeid on the reference then gives the real derived type and not
            // std::exception.
            std::rethrow_exception(e);
        } catch (const std::exception& x) {
            type = CrashReporter::TypeName(typeid(x));
            message = x.what();
        } catch (...) {
            type = "a non-standard exception";
        }
    } else {
        message = "std::terminate called without an exception";
    }
    if (g_setup.reporting.fetch_add(1) == 0) {
        char path[sizeof g_setup.folder + 64];
        ReportPath(path, sizeof path, "crash", ".new", 0);
        WriteExceptionReport(path, "uncaught exception", type, message, 2);
    }
    ::signal(SIGABRT, SIG_DFL);  // one report: the abort below is the same crash
    std::abort();
}

// Demangles the "<symbol>+0x.." of each frame line.
std::string Readable(const std::string& report) {
    std::istringstream in(report);
    std::ostringstream out;
    std::string line;
    while (std::getline(in, line)) {
        // The symbol lies between the last space and the last plus. "#03 0x4011 _Z3foov+0x1c"
        // becomes "#03 0x4011 foo()+0x1c". Names without the "_Z" prefix, such as main, and lines
        // that are not frames pass through unchanged.
        const std::size_t at = line.rfind(' ');
        const std::size_t plus = line.rfind('+');
        if (!line.empty() && line[0] == '#' && at != std::string::npos && plus != std::string::npos && plus > at &&
            line.compare(at + 1, 2, "_Z") == 0) {
            const std::string mangled = line.substr(at + 1, plus - at - 1);
            int status = 0;
            char* name = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
            if (status == 0 && name) line = line.substr(0, at + 1) + name + line.substr(plus);
            // The demangler allocates its result with malloc, and free accepts the null it returns
            // on failure.
            std::free(name);
        }
        out << line << '\n';
    }
    return out.str();
}

}  // namespace

void CrashReporter::Configure(const std::filesystem::path& dataDir, std::string_view version,
                              std::string_view packageId) {
    const std::filesystem::path folder = Folder(dataDir);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) Log::Errorf("CrashReporter: cannot make {}: {}", folder.string(), ec.message());
    const std::string text = folder.string() + "/";
    // The path is refused and not cut, since a shortened one would name a different folder. Equal
    // size is refused too, because the terminator needs a byte.
    if (text.size() >= sizeof g_setup.folder) {
        Log::Errorf("CrashReporter: the folder path {} is too long; crash reports are off", text);
        return;
    }
    CopyBounded(g_setup.folder, sizeof g_setup.folder, text);
    CopyBounded(g_setup.version, sizeof g_setup.version, version);
    CopyBounded(g_setup.package, sizeof g_setup.package, packageId);
    // Set last, so whoever sees the flag finds the strings already in place.
    g_setup.configured = true;
}

void CrashReporter::Install(const std::filesystem::path& dataDir, std::string_view version,
                            std::string_view packageId) {
    Configure(dataDir, version, packageId);
    // Configure has run by now, so a second Install still updates the folder and version, but the
    // hooks are set only once.
    if (!configured() || g_setup.installed.exchange(true)) return;

    stack_t stack{};
    stack.ss_sp = g_altStack;
    stack.ss_size = sizeof g_altStack;
    ::sigaltstack(&stack, nullptr);  // a stack overflow's SIGSEGV needs a stack of its own
    struct sigaction action {};
    action.sa_sigaction = &OnFatalSignal;
    // SA_SIGINFO selects the three-argument handler that receives the fault address, and
    // SA_ONSTACK moves it to the stack given above. sigaltstack applies to the calling thread
    // alone.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int sig : kSignals) ::sigaction(sig, &action, nullptr);
    g_setup.previousTerminate = std::set_terminate(&OnTerminate);
}

std::string CrashReporter::TypeName(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // A name that cannot be demangled is returned as the runtime gives it.
    std::string out = status == 0 && name ? name : type.name();
    std::free(name);
    return out;
}

bool CrashReporter::configured() { return g_setup.configured.load(); }

std::filesystem::path CrashReporter::WriteNonFatal(std::string_view type, std::string_view message) {
    if (!configured()) {
        Log::Error("CrashReporter: no report folder is set; the non-fatal report is not written");
        return {};
    }
    char path[sizeof g_setup.folder + 64];
    // The first report gets serial 1, because ReportPath omits 0.
    ReportPath(path, sizeof path, "nonfatal", ".txt", g_setup.nonFatalSerial.fetch_add(1) + 1);
    WriteExceptionReport(path, "non-fatal exception", type, message, 2);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        Log::Errorf("CrashReporter: cannot write {}", path);
        return {};
    }
    std::ifstream in(path);
    // The raw text is read completely before the same path is opened again, since opening with
    // trunc empties the file.
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    std::ofstream(path, std::ios::trunc) << Readable(text.str());
    Log::Infof("CrashReporter: non-fatal report {}", path);
    return path;
}

std::vector<std::filesystem::path> CrashReporter::Announce(const std::filesystem::path& dataDir) {
    std::vector<std::filesystem::path> out;
    std::error_code ec;
    // With the error code form, a folder that does not exist gives an empty loop and not an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(Folder(dataDir), ec)) {
        // Finished reports end in ".txt" and are passed over, so a crash is announced in one run
        // and not again in the next.
        if (entry.path().extension() != ".new") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        in.close();
        std::filesystem::path done = entry.path();
        done.replace_extension(".txt");
        std::ofstream(done, std::ios::trunc) << Readable(text.str());
        // The raw file goes only after the readable one is written. A run that ends in between
        // leaves the ".new" file, and the next run simply converts it again.
        std::filesystem::remove(entry.path(), ec);
        out.push_back(done);
    }
    // Directory order is unspecified. The names begin alike and then carry the UTC stamp, so
    // sorting by path puts the oldest crash first.
    std::sort(out.begin(), out.end());
    for (const auto& p : out) Log::Errorf("The last run crashed; its report is {}", p.string());
    return out;
}

}  // namespace zs
