/*
 * Answers line-based JSON requests over loopback TCP without a thread of its own: Poll, called
 * from the game's loop, does the work. A pass accepts connections, reads bytes into a client's
 * `in`, cuts lines out of it, hands them to the handler and sends what has gathered in `out`. A
 * step of two or more frames sets stepLeft, which holds back that client's later lines until
 * RunSlice has counted it down. Failures during a pass only set `closing` or fd = -1; the sweep at
 * the end of Poll removes the client, so references stay valid. Poll does nothing until Start has
 * succeeded.
 */
#include "app/DriverServer.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <random>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/engine/JsonText.h"
#include "platform/engine/Log.h"

namespace zs {
namespace {

constexpr std::size_t kMaxPendingOutput = 64u << 20;  // a client that stops reading is dropped

// Four 32-bit draws, each padded to eight digits (0x1f becomes 0000001f), so the token is 32 hex
// digits whatever is drawn.
std::string MakeToken() {
    std::random_device rd;  // the kernel's generator on Linux and Android
    std::string hex;
    for (int i = 0; i < 4; ++i) hex += fmt::format("{:08x}", static_cast<std::uint32_t>(rd()));
    return hex;
}

// Keeps the flags already set. Accept loops until the listening socket has nothing left, so a
// blocking one would freeze the game.
void SetNonBlocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL, 0) | O_NONBLOCK); }

// dump() escapes line breaks inside the message, so the reply stays one protocol line.
std::string ErrorLine(const std::string& error) {
    return nlohmann::json{{"ok", false}, {"error", error}}.dump() + "\n";
}

// Steady, so setting the system clock neither expires a token deadline nor stretches a slice.
double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

DriverServer::DriverServer(Handler handler, std::size_t maxLineBytes)
    : DriverServer(std::move(handler), maxLineBytes, Limits{}) {}

DriverServer::DriverServer(Handler handler, std::size_t maxLineBytes, Limits limits)
    : handler_(std::move(handler)), maxLineBytes_(maxLineBytes), limits_(limits) {}

bool DriverServer::stepping() const {
    for (const Client& c : clients_)
        if (c.stepLeft > 0) return true;
    return false;
}

DriverServer::~DriverServer() { Stop(); }

// No early return: differences are OR-ed together over the shorter length. "ab" against "abc"
// starts with diff 1 for the lengths, and the equal bytes cannot clear it.
bool DriverServer::TokensEqual(std::string_view a, std::string_view b) {
    unsigned char diff = a.size() == b.size() ? 0 : 1;
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

bool DriverServer::Start(int port, std::string& error) {
    Stop();
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        error = fmt::format("driver: socket: {}", std::strerror(errno));
        return false;
    }
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    socklen_t len = sizeof addr;
    // getsockname comes last because with port 0 the kernel picks the port during bind; port_ is
    // read back from addr.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 8) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        // The message is built before close, which may overwrite errno.
        error = fmt::format("driver: cannot listen on 127.0.0.1:{}: {}", port, std::strerror(errno));
        ::close(fd);
        return false;
    }
    SetNonBlocking(fd);
    // Members are set only once the socket listens, so after a failure listening() is false and
    // Poll returns at once.
    listenFd_ = fd;
    port_ = ntohs(addr.sin_port);
    token_ = MakeToken();
    return true;
}

// Output not yet sent is dropped. A second call finds nothing left to close.
void DriverServer::Stop() {
    for (Client& c : clients_) ::close(c.fd);
    clients_.clear();
    if (listenFd_ >= 0) ::close(listenFd_);
    listenFd_ = -1;
    port_ = 0;
}

std::string DriverServer::banner() const { return fmt::format("driver: 127.0.0.1:{} token {}", port_, token_); }

void DriverServer::Poll(int timeoutMs) {
    if (listenFd_ < 0) return;
    if (stepping()) timeoutMs = 0;  // frames are waiting to run
    std::vector<pollfd> fds;
    fds.push_back({listenFd_, POLLIN, 0});
    for (const Client& c : clients_) {
        // While a step runs, later requests are left in the kernel. Hang-ups and errors are
        // reported even when no event is asked for.
        const bool reading = !c.closing && !c.peerClosed && c.stepLeft == 0;
        fds.push_back({c.fd, static_cast<short>((reading ? POLLIN : 0) | (c.out.empty() ? 0 : POLLOUT)), 0});
    }
    const int ready = ::poll(fds.data(), fds.size(), timeoutMs);
    // Clients accepted now are polled next time; fds[i + 1] belongs to clients_[i].
    const std::size_t known = clients_.size();
    // Accept may reallocate clients_, so it runs before the loop takes references into it.
    if (ready > 0 && (fds[0].revents & POLLIN)) Accept();
    const double now = Now();
    for (std::size_t i = 0; i < known; ++i) {
        Client& c = clients_[i];
        // After a timeout or an interrupted wait there are no events to look at, but steps,
        // deadlines and output still get their turn.
        short ev = ready > 0 ? fds[i + 1].revents : 0;
        if (c.fd >= 0 && (ev & (POLLIN | POLLHUP | POLLERR))) Read(c);
        // fd is tested again because Read may have closed it. A step that Read has just started
        // runs its first slice in this same pass.
        if (c.fd >= 0 && c.stepLeft > 0) {
            RunSlice(c);
            if (c.stepLeft == 0) HandleLines(c);  // what waited behind the step
        }
        // Checked after reading, so a token that arrived by this pass still counts.
        if (c.fd >= 0 && !c.authorised && !c.closing && now - c.openedAt > limits_.tokenSeconds)
            Reject(c, fmt::format("no session token within {} s", limits_.tokenSeconds));
        // With no step left, HandleLines has been through all the complete lines, so only output
        // remains.
        if (c.peerClosed && c.stepLeft == 0) c.closing = true;
        if (!c.out.empty()) Write(c);
    }
    // A closing client stays until its output is gone, which lets an error line take several
    // passes to leave.
    std::erase_if(clients_, [](const Client& c) {
        if (c.fd >= 0 && !(c.closing && c.out.empty())) return false;
        if (c.fd >= 0) ::close(c.fd);
        return true;
    });
}

void DriverServer::Accept() {
    for (;;) {
        int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) return;
        std::size_t waiting = 0;
        for (const Client& c : clients_) waiting += !c.authorised && !c.closing;
        // Counted afresh for each connection, since the one just added counts too: with the limit
        // at 8, the ninth is refused.
        if (waiting >= limits_.unauthorised) {
            const std::string line = ErrorLine("too many connections without the session token");
            (void)!::send(fd, line.data(), line.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            ::close(fd);
            Log::Warning("driver: connection refused: too many without the token");
            continue;
        }
        Client c;
        c.fd = fd;
        c.openedAt = Now();
        clients_.push_back(std::move(c));
    }
}

void DriverServer::Read(Client& c) {
    char buf[16384];
    for (;;) {
        ssize_t n = ::recv(c.fd, buf, sizeof buf, 0);
        if (n == 0) {
            // Half-closed: the client sent all it will. A last line without its newline
            // is a line too.
            c.peerClosed = true;
            if (!c.in.empty() && c.in.back() != '\n') c.in += '\n';
            break;
        }
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
            ::close(c.fd);  // peer gone: nothing more to write
            c.fd = -1;
            return;
        }
        if (n < 0) break;
        c.in.append(buf, static_cast<std::size_t>(n));
        // Without the token, only the short token line is held.
        const std::size_t cap = c.authorised ? maxLineBytes_ : std::min(maxLineBytes_, limits_.tokenLineBytes);
        // An unfinished first line counts with what has arrived. With a cap of 4096, 5000 bytes
        // without a newline are refused, but a 60-byte token line followed by 5000 bytes of
        // requests passes.
        std::size_t pending = c.in.find('\n');
        if ((pending == std::string::npos ? c.in.size() : pending) > cap) {
            return Reject(c, c.authorised ? fmt::format("line longer than {} bytes", cap)
                                          : fmt::format("the token line is longer than {} bytes", cap));
        }
        // Bounds what one pass can buffer. poll reports the socket again while unread data
        // remains.
        if (c.in.size() > maxLineBytes_ + 16384) break;  // the rest waits in the kernel
    }
    HandleLines(c);
}

// Lines are views into c.in, so the handled part is erased once, after the loop, and nothing in
// the loop may append to c.in.
void DriverServer::HandleLines(Client& c) {
    std::size_t start = 0, nl;
    while (!c.closing && c.stepLeft == 0 && (nl = c.in.find('\n', start)) != std::string::npos) {
        std::string_view line(c.in.data() + start, nl - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        start = nl + 1;
        // Read measures only the first line in the buffer; the ones behind it are measured here.
        if (line.size() > maxLineBytes_) {
            c.in.erase(0, start);
            return Reject(c, fmt::format("line longer than {} bytes", maxLineBytes_));
        }
        if (!line.empty()) HandleLine(c, line);
    }
    c.in.erase(0, start);
}

void DriverServer::HandleLine(Client& c, std::string_view line) {
    if (c.authorised) {
        if (StartSlicedStep(c, line)) return;
        c.out += handler_(line);
        c.out += '\n';
    } else {
        std::string parseError;
        nlohmann::json j = JsonText::Parse(line, parseError).value_or(nlohmann::json());
        auto t = j.is_object() ? j.find("token") : j.end();
        if (!j.is_object() || t == j.end() || !t->is_string() || !TokensEqual(t->get_ref<const std::string&>(), token_)) {
            Log::Warning("driver: connection refused: wrong or missing token");
            return Reject(c, "the first message must carry the session token");
        }
        c.authorised = true;
        // The handler sees the request without the token: {"token":"...","cmd":"find","id":3} goes
        // on as {"cmd":"find","id":3}. A token alone is answered here.
        j.erase("token");
        if (j.contains("cmd")) {
            const std::string request = j.dump();
            // No newline is added on this path: RunSlice writes the whole reply later.
            if (StartSlicedStep(c, request)) return;
            c.out += handler_(request);
        } else {
            nlohmann::json reply{{"ok", true}};
            if (j.contains("id")) reply["id"] = j["id"];
            c.out += reply.dump();
        }
        c.out += '\n';
    }
    // Clearing the output together with `closing` lets the sweep drop the client now instead of
    // waiting for it to read.
    if (c.out.size() > kMaxPendingOutput) {
        c.out.clear();
        c.closing = true;
    }
}

// False means the line goes to the handler as it is, which covers malformed steps, a single frame
// and counts above ten million.
bool DriverServer::StartSlicedStep(Client& c, std::string_view line) {
    if (line.find("\"step\"") == std::string_view::npos) return false;  // cheap test first
    std::string error;
    std::optional<nlohmann::json> j = JsonText::Parse(line, error);
    if (!j || !j->is_object() || j->value("cmd", nlohmann::json()) != "step") return false;
    for (const auto& [key, _] : j->items())
        if (key != "id" && key != "cmd" && key != "frames") return false;  // the driver says what is wrong
    auto frames = j->find("frames");
    if (frames == j->end() || !frames->is_number_integer() || frames->get<long long>() < 2 ||
        frames->get<long long>() > 10'000'000)
        return false;
    c.stepLeft = frames->get<long long>();
    c.stepHasId = j->contains("id");
    c.stepId = c.stepHasId ? (*j)["id"] : nlohmann::json();
    return true;
}

// Runs single-frame steps until the slice time is used up, but at least one per call. With 8 ms
// slices and 2 ms frames, the fourth frame reaches the limit, so 600 frames take about 150 passes.
void DriverServer::RunSlice(Client& c) {
    const double until = Now() + limits_.sliceMs / 1000.0;
    std::string reply;
    nlohmann::json frame;
    do {
        reply = handler_(R"({"cmd":"step","frames":1})");
        --c.stepLeft;
        nlohmann::json r = nlohmann::json::parse(reply, nullptr, false);
        // A failed step says why; one that no longer moves the clock (the session quit)
        // ends as the whole step would have.
        if (!r.is_object() || r.value("ok", false) != true || (r.contains("frame") && r["frame"] == frame))
            c.stepLeft = 0;
        else if (r.contains("frame"))
            frame = r["frame"];
    } while (c.stepLeft > 0 && Now() < until);
    // The replies of earlier frames are discarded; the client gets the last one, with its own id
    // put back.
    if (c.stepLeft > 0) return;
    nlohmann::json r = nlohmann::json::parse(reply, nullptr, false);
    if (r.is_object() && c.stepHasId) r["id"] = c.stepId;
    c.out += r.is_object() ? r.dump() : reply;
    c.out += '\n';
}

// Clearing `in` invalidates line views into it, so callers return straight afterwards.
void DriverServer::Reject(Client& c, const std::string& error) {
    c.out += ErrorLine(error);
    c.closing = true;
    c.in.clear();
}

void DriverServer::Write(Client& c) {
    if (c.fd < 0) return;
    while (!c.out.empty()) {
        // MSG_NOSIGNAL: writing to a closed peer would otherwise raise SIGPIPE, which ends the
        // process by default.
        ssize_t n = ::send(c.fd, c.out.data(), c.out.size(), MSG_NOSIGNAL);
        if (n < 0) {
            // The unsent rest stays in c.out, and Poll then asks for POLLOUT.
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return;
            ::close(c.fd);
            c.fd = -1;
            return;
        }
        c.out.erase(0, static_cast<std::size_t>(n));
    }
}

}  // namespace zs
