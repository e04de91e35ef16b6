#include "app/DriverServer.h"

#include <cerrno>
#include <cstring>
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

std::string MakeToken() {
    std::random_device rd;  // the kernel's generator on Linux and Android
    std::string hex;
    for (int i = 0; i < 4; ++i) hex += fmt::format("{:08x}", static_cast<std::uint32_t>(rd()));
    return hex;
}

void SetNonBlocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL, 0) | O_NONBLOCK); }

std::string ErrorLine(const std::string& error) {
    return nlohmann::json{{"ok", false}, {"error", error}}.dump() + "\n";
}

}  // namespace

DriverServer::DriverServer(Handler handler, std::size_t maxLineBytes)
    : handler_(std::move(handler)), maxLineBytes_(maxLineBytes) {}

DriverServer::~DriverServer() { Stop(); }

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
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 8) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        error = fmt::format("driver: cannot listen on 127.0.0.1:{}: {}", port, std::strerror(errno));
        ::close(fd);
        return false;
    }
    SetNonBlocking(fd);
    listenFd_ = fd;
    port_ = ntohs(addr.sin_port);
    token_ = MakeToken();
    return true;
}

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
    std::vector<pollfd> fds;
    fds.push_back({listenFd_, POLLIN, 0});
    for (const Client& c : clients_)
        fds.push_back({c.fd, static_cast<short>((c.closing ? 0 : POLLIN) | (c.out.empty() ? 0 : POLLOUT)), 0});
    if (::poll(fds.data(), fds.size(), timeoutMs) <= 0) return;
    // Clients accepted now are polled next time; fds[i + 1] belongs to clients_[i].
    const std::size_t known = clients_.size();
    if (fds[0].revents & POLLIN) Accept();
    for (std::size_t i = 0; i < known; ++i) {
        Client& c = clients_[i];
        short ev = fds[i + 1].revents;
        if (ev & (POLLIN | POLLHUP | POLLERR)) Read(c);
        if (!c.out.empty()) Write(c);
    }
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
        Client c;
        c.fd = fd;
        clients_.push_back(std::move(c));
    }
}

void DriverServer::Read(Client& c) {
    char buf[16384];
    for (;;) {
        ssize_t n = ::recv(c.fd, buf, sizeof buf, 0);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
            ::close(c.fd);  // peer gone: nothing more to write
            c.fd = -1;
            return;
        }
        if (n < 0) break;
        c.in.append(buf, static_cast<std::size_t>(n));
        std::size_t start = 0, nl;
        while (!c.closing && (nl = c.in.find('\n', start)) != std::string::npos) {
            std::string_view line(c.in.data() + start, nl - start);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            if (line.size() > maxLineBytes_) break;
            if (!line.empty()) HandleLine(c, line);
            start = nl + 1;
        }
        c.in.erase(0, start);
        if (c.closing) return;
        std::size_t pending = c.in.find('\n');
        if ((pending == std::string::npos ? c.in.size() : pending) > maxLineBytes_)
            return Reject(c, fmt::format("line longer than {} bytes", maxLineBytes_));
    }
}

void DriverServer::HandleLine(Client& c, std::string_view line) {
    if (c.authorised) {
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
        j.erase("token");
        if (j.contains("cmd")) {
            c.out += handler_(j.dump());
        } else {
            nlohmann::json reply{{"ok", true}};
            if (j.contains("id")) reply["id"] = j["id"];
            c.out += reply.dump();
        }
        c.out += '\n';
    }
    if (c.out.size() > kMaxPendingOutput) {
        c.out.clear();
        c.closing = true;
    }
}

void DriverServer::Reject(Client& c, const std::string& error) {
    c.out += ErrorLine(error);
    c.closing = true;
    c.in.clear();
}

void DriverServer::Write(Client& c) {
    if (c.fd < 0) return;
    while (!c.out.empty()) {
        ssize_t n = ::send(c.fd, c.out.data(), c.out.size(), MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return;
            ::close(c.fd);
            c.fd = -1;
            return;
        }
        c.out.erase(0, static_cast<std::size_t>(n));
    }
}

}  // namespace zs
