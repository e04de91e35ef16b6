#pragma once
// The local config server for play and tests: serves a folder (content/remote/) over HTTP
// on 127.0.0.1, on a given port or a free one, and injects faults per path, so the reader
// and the HTTP client meet what a bad network or a bad server does.
//
//   ConfigServer server(ContentPath("remote"));
//   server.Start(0, error);                          // a free port
//   server.SetFault("/allcomman.xml", {ServerFault::Kind::Hang});
//   std::string url = server.Url("/allcomman.xml");
//
// In the .xml files it serves, "${SERVER}" reads as the server's own base address
// ("http://127.0.0.1:PORT"), so the sample documents name pictures on the same server
// whatever port it got. Paths with ".." or outside the folder are 404.

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace zs {

struct ServerFault {
    enum class Kind {
        None,
        Delay,           ///< wait `seconds`, then answer normally
        Hang,            ///< never answer (until the server stops)
        Drip,            ///< send the body one byte every `seconds`
        Cut,             ///< announce the full length, send half of it, close
        Oversize,        ///< a streamed body of `bytes` bytes (no length announced)
        Status,          ///< answer with `status` and a short body
        Redirect,        ///< `count` redirects, then the file
        RedirectLoop,    ///< redirect to itself for ever
        RedirectToFile,  ///< redirect to a file:// address
    };
    Kind kind = Kind::None;
    double seconds = 0;
    std::size_t bytes = 0;
    int status = 500;
    int count = 1;
};

class ConfigServer {
public:
    explicit ConfigServer(std::string root);
    ~ConfigServer();
    ConfigServer(const ConfigServer&) = delete;
    ConfigServer& operator=(const ConfigServer&) = delete;

    /// Binds 127.0.0.1:port (0: a free port) and serves on a thread. False with a reason.
    bool Start(int port, std::string& error);
    void Stop();
    int port() const { return port_; }
    /// "http://127.0.0.1:PORT" + path.
    std::string Url(const std::string& path = "/") const;

    /// Serves `body` at `path` instead of the folder's file (tests' variants of a document).
    void Put(const std::string& path, std::string body);
    void SetFault(const std::string& path, ServerFault fault);
    void ClearFaults();
    /// GET requests that reached `path` (redirect hops count at their own path).
    int Hits(const std::string& path) const;
    void ClearHits();

    /// "PATH=KIND[:ARG]": delay:S, hang, drip:S, cut, oversize:BYTES, status:CODE,
    /// redirect:N, redirect-loop, redirect-file. False with the reason.
    static bool ParseFault(const std::string& text, std::string& path, ServerFault& fault, std::string& error);

private:
    std::string Body(const std::string& path, bool& found) const;

    std::string root_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::map<std::string, ServerFault> faults_;
    std::map<std::string, std::string> bodies_;
    std::map<std::string, int> hits_;
    std::condition_variable stopping_;
    std::atomic<bool> stopped_{false};
    std::atomic<bool> listenEnded_{false};
};

}  // namespace zs
