#pragma once
// The driver protocol on a TCP port of the running game, for QA tools on the same machine.
//
// - Off unless the game is started with the option; bound to 127.0.0.1 only.
// - A random session token is made at start (print banner() where the tester sees it).
//   The first line of every connection must carry it: {"token":"<hex>"} alone, or in the
//   first request. A wrong or missing token gets one error line and the connection closed.
// - Lines longer than maxLineBytes close the connection: the stream cannot be resynced.
// - Poll() serves whatever is ready from the game's main loop, between frames; requests
//   run on the main thread like everything else.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zs {

class DriverServer {
public:
    using Handler = std::function<std::string(std::string_view line)>;
    static constexpr std::size_t kDefaultMaxLineBytes = 1 << 20;

    explicit DriverServer(Handler handler, std::size_t maxLineBytes = kDefaultMaxLineBytes);
    ~DriverServer();
    DriverServer(const DriverServer&) = delete;
    DriverServer& operator=(const DriverServer&) = delete;

    /// Listens on 127.0.0.1:port (0: a free port). False, with the reason, on failure.
    bool Start(int port, std::string& error);
    void Stop();
    bool listening() const { return listenFd_ >= 0; }
    int port() const { return port_; }
    const std::string& token() const { return token_; }
    /// "driver: 127.0.0.1:<port> token <token>".
    std::string banner() const;

    /// Accepts, reads, answers and writes what is ready, waiting at most timeoutMs for
    /// something to happen first (0: no wait).
    void Poll(int timeoutMs = 0);
    std::size_t clientCount() const { return clients_.size(); }

    /// Equal strings, in time that does not depend on where they differ.
    static bool TokensEqual(std::string_view a, std::string_view b);

private:
    struct Client {
        int fd = -1;
        bool authorised = false;
        bool closing = false;  // close once the output is written
        std::string in;
        std::string out;
    };
    void Accept();
    void Read(Client& c);
    void Write(Client& c);
    void HandleLine(Client& c, std::string_view line);
    void Reject(Client& c, const std::string& error);

    Handler handler_;
    std::size_t maxLineBytes_;
    int listenFd_ = -1;
    int port_ = 0;
    std::string token_;
    std::vector<Client> clients_;
};

}  // namespace zs
