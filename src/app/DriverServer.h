#pragma once
// The driver protocol on a TCP port of the running game, for QA tools on the same machine.
//
// - Off unless the game is started with the option; bound to 127.0.0.1 only.
// - A random session token is made at start (print banner() where the tester sees it).
//   The first line of every connection must carry it: {"token":"<hex>"} alone, or in the
//   first request. A wrong or missing token gets one error line and the connection closed.
// - Lines longer than maxLineBytes close the connection: the stream cannot be resynced.
// - Connections without the token are limited, so a local process cannot grow the game:
//   at most Limits::unauthorised at a time (more are closed at once), Limits::tokenSeconds
//   to send the token line, Limits::tokenLineBytes of it buffered.
// - A client that half-closes (sends its lines, then shuts its side) gets the replies to
//   everything it sent, then the connection is closed.
// - Poll() serves whatever is ready from the game's main loop, between frames; requests
//   run on the main thread like everything else. A "step" of many frames is run a slice
//   per Poll (Limits::sliceMs of frames), so the window keeps drawing and other clients
//   are served meanwhile; its reply comes when the last frame has run, and the client's
//   next requests wait for it.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace zs {

class DriverServer {
public:
    using Handler = std::function<std::string(std::string_view line)>;
    static constexpr std::size_t kDefaultMaxLineBytes = 1 << 20;

    struct Limits {
        std::size_t unauthorised = 8;      // connections still without the token
        double tokenSeconds = 5;           // to send the token line
        std::size_t tokenLineBytes = 4096;
        double sliceMs = 8;                // of a long step, per Poll
    };

    explicit DriverServer(Handler handler, std::size_t maxLineBytes = kDefaultMaxLineBytes);
    DriverServer(Handler handler, std::size_t maxLineBytes, Limits limits);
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
    /// Whether a long step is still being run a slice at a time.
    bool stepping() const;

    /// Equal strings, in time that does not depend on where they differ.
    static bool TokensEqual(std::string_view a, std::string_view b);

private:
    struct Client {
        int fd = -1;
        bool authorised = false;
        bool closing = false;     // close once the output is written
        bool peerClosed = false;  // the client shut its side: answer what it sent, then close
        double openedAt = 0;      // seconds on the steady clock
        std::string in;
        std::string out;
        long long stepLeft = 0;   // frames of a sliced step still to run
        nlohmann::json stepId;    // its request's id (null: none)
        bool stepHasId = false;
    };
    void Accept();
    void Read(Client& c);
    void Write(Client& c);
    /// Handles the complete lines buffered, until one starts a sliced step.
    void HandleLines(Client& c);
    void HandleLine(Client& c, std::string_view line);
    /// Starts a sliced step when `line` is a plain step of more frames than a slice.
    bool StartSlicedStep(Client& c, std::string_view line);
    void RunSlice(Client& c);
    void Reject(Client& c, const std::string& error);

    Handler handler_;
    std::size_t maxLineBytes_;
    Limits limits_;
    int listenFd_ = -1;
    int port_ = 0;
    std::string token_;
    std::vector<Client> clients_;
};

}  // namespace zs
