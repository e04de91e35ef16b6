#pragma once
// For tests of the desktop game in a window: a line client of its driver port, and a
// comparison of two screenshots.

#include <cstddef>
#include <cstdint>
#include <string>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/render/Screenshot.h"

namespace zs::test {

// A line client of the driver port with a generous timeout (software rendering is slow).
class DriverClient {
public:
    explicit DriverClient(int port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        timeval tv{120, 0};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<std::uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    }
    ~DriverClient() { ::close(fd_); }
    bool connected() const { return connected_; }

    nlohmann::json Ask(const nlohmann::json& request) {
        const std::string line = request.dump() + "\n";
        if (::send(fd_, line.data(), line.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(line.size())) return {};
        for (;;) {
            if (auto nl = buf_.find('\n'); nl != std::string::npos) {
                std::string reply = buf_.substr(0, nl);
                buf_.erase(0, nl + 1);
                return nlohmann::json::parse(reply, nullptr, false);
            }
            char b[4096];
            const ssize_t n = ::recv(fd_, b, sizeof b, 0);
            if (n <= 0) return {};
            buf_.append(b, static_cast<std::size_t>(n));
        }
    }

private:
    int fd_ = -1;
    bool connected_ = false;
    std::string buf_;
};

/// Pixels whose colour differs between two screenshots of one size.
inline std::size_t DifferentPixels(const Image& a, const Image& b) {
    std::size_t n = 0;
    for (std::size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4)
        if (a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1] || a.rgba[i + 2] != b.rgba[i + 2]) ++n;
    return n;
}

}  // namespace zs::test
