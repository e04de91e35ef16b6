/*
 * Answers HTTP requests on the loopback address from memory or from a folder, and can spoil the
 * answer for chosen paths. Start() binds the port and runs the listen loop on its own thread; the
 * request handler counts the hit, copies the path's fault, acts on it and, where a document is
 * still due, fetches it through Body(). The handler runs on httplib's threads while the owner
 * changes bodies, faults and hits, so one mutex guards all three maps. Stop() wakes the handlers
 * that are waiting out a fault, then ends the loop and joins the thread.
 */
#include "app/ConfigServer.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <httplib.h>

namespace zs {
namespace {

std::string ContentType(const std::string& path) {
    if (path.ends_with(".xml")) return "application/xml";
    if (path.ends_with(".png")) return "image/png";
    if (path.ends_with(".jpg") || path.ends_with(".jpeg")) return "image/jpeg";
    return "application/octet-stream";
}

// The search goes on behind the inserted text, so a replacement that contains `from` is not
// expanded again. `from` must not be empty, as an empty string matches at every position.
void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

}  // namespace

ConfigServer::ConfigServer(std::string root) : root_(std::move(root)) {}

// A std::thread that is still joinable when destroyed ends the program, so the listen thread is
// joined here at the latest.
ConfigServer::~ConfigServer() { Stop(); }

// The port is 0 until Start() has succeeded, so addresses must be built after it. `path` brings
// its own leading slash; an empty one gives the bare base address.
std::string ConfigServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

// Bodies and faults are looked up anew for each request, so a change applies from the next request
// on, even while the server runs.
void ConfigServer::Put(const std::string& path, std::string body) {
    std::lock_guard lock(mutex_);
    bodies_[path] = std::move(body);
}

void ConfigServer::SetFault(const std::string& path, ServerFault fault) {
    std::lock_guard lock(mutex_);
    faults_[path] = fault;
}

void ConfigServer::ClearFaults() {
    std::lock_guard lock(mutex_);
    faults_.clear();
}

int ConfigServer::Hits(const std::string& path) const {
    std::lock_guard lock(mutex_);
    const auto it = hits_.find(path);
    return it == hits_.end() ? 0 : it->second;
}

void ConfigServer::ClearHits() {
    std::lock_guard lock(mutex_);
    hits_.clear();
}

// Takes the mutex itself, and std::mutex is not recursive, so a caller must not hold it. A body
// set with Put() wins over the file and has its placeholder filled in whatever the path's ending.
std::string ConfigServer::Body(const std::string& path, bool& found) const {
    found = false;
    {
        std::lock_guard lock(mutex_);
        const auto it = bodies_.find(path);
        if (it != bodies_.end()) {
            found = true;
            std::string body = it->second;
            ReplaceAll(body, "${SERVER}", Url(""));
            return body;
        }
    }
    if (path.find("..") != std::string::npos || path.empty() || path[0] != '/') return {};
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path base = fs::weakly_canonical(root_, ec);
    // The leading slash is dropped because joining an absolute path to `base` would discard
    // `base`.
    const fs::path file = fs::weakly_canonical(base / path.substr(1), ec);
    if (ec || !fs::is_regular_file(file, ec)) return {};
    // Both paths have had their symbolic links resolved, so a link that leads out of the folder
    // shows up here as a relative path beginning with "..".
    const auto rel = file.lexically_relative(base);
    if (rel.empty() || rel.native().starts_with("..")) return {};
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string body = text.str();
    // Only XML files are rewritten; pictures and other files go out byte for byte.
    if (path.ends_with(".xml")) ReplaceAll(body, "${SERVER}", Url(""));
    found = true;
    return body;
}

// Port 0 asks for any free port. After an earlier successful start, Stop() must come first,
// because thread_ may not be joinable when a new thread is assigned to it.
bool ConfigServer::Start(int port, std::string& error) {
    server_ = std::make_unique<httplib::Server>();
    // One request per connection: an idle kept-alive connection would hold a worker and
    // make Stop() wait out its time-out.
    server_->set_keep_alive_max_count(1);
    stopped_ = false;
    server_->Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
        // Stays at Kind::None when the path has no fault. The fault is copied so that the lock is
        // released before any wait; a hanging request would otherwise block all the others.
        ServerFault fault;
        {
            std::lock_guard lock(mutex_);
            ++hits_[req.path];
            const auto it = faults_.find(req.path);
            if (it != faults_.end()) fault = it->second;
        }
        using K = ServerFault::Kind;
        // True when the full time has passed, false as soon as the server is stopping. The
        // predicate also covers a stop that came before the wait began.
        auto waitFor = [this](double seconds) {
            std::unique_lock lock(mutex_);
            return !stopping_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return stopped_.load(); });
        };
        switch (fault.kind) {
            case K::Hang:
                // A billion seconds stands for "until Stop()". It is 1e18 nanoseconds, which still
                // fits a 64-bit clock count; ten times as much would not.
                waitFor(1e9);
                res.status = 503;
                return;
            case K::Delay:
                if (!waitFor(fault.seconds)) return;
                break;
            case K::Status:
                res.status = fault.status;
                res.set_content("injected status " + std::to_string(fault.status), "text/plain");
                return;
            case K::RedirectLoop: res.set_redirect(req.path, 302); return;
            case K::RedirectToFile: res.set_redirect("file:///etc/passwd", 302); return;
            case K::Redirect: {
                // The hop number travels in the query, which is not part of req.path, so each hop
                // finds the same fault and counts for the same path. With a count of 2 the
                // requests are the plain path, hop=1 and hop=2; the third gets the file, and
                // Hits() says 3.
                const int hop = req.has_param("hop") ? std::atoi(req.get_param_value("hop").c_str()) : 0;
                if (hop < fault.count) {
                    res.set_redirect(req.path + "?hop=" + std::to_string(hop + 1), 302);
                    return;
                }
                break;
            }
            case K::Oversize: {
                const std::size_t total = fault.bytes;
                // httplib calls the provider after this handler has returned, so it holds its own
                // copy of `total` and its own running count. For 100000 bytes it writes 65536,
                // then 34464, and the next call ends the stream.
                res.set_chunked_content_provider(
                    "application/octet-stream", [total, sent = std::size_t{0}](std::size_t, httplib::DataSink& sink) mutable {
                        static const std::string block(64 * 1024, 'x');
                        if (sent >= total) {
                            sink.done();
                            return true;
                        }
                        const std::size_t n = std::min(block.size(), total - sent);
                        sent += n;
                        return sink.write(block.data(), n);
                    });
                return;
            }
            default: break;
        }
        bool found = false;
        std::string body = Body(req.path, found);
        if (!found) {
            res.status = 404;
            res.set_content("not found", "text/plain");
            return;
        }
        if (fault.kind == K::Cut) {
            // The shared pointer keeps the body alive for the provider, which runs after the
            // handler's locals are gone.
            auto shared = std::make_shared<std::string>(std::move(body));
            res.set_content_provider(shared->size(), ContentType(req.path),
                                     [shared](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                         // A body of 101 bytes is announced in full, but only 50
                                         // bytes are sent before the provider gives up.
                                         const std::size_t half = shared->size() / 2;
                                         if (offset < half) sink.write(shared->data() + offset, half - offset);
                                         return false;  // close before the announced length
                                     });
            return;
        }
        if (fault.kind == K::Drip) {
            auto shared = std::make_shared<std::string>(std::move(body));
            const double every = fault.seconds;
            // Each call waits and then sends the single byte at `offset`, so five bytes at one
            // second each take about five seconds. A stop during the wait breaks the response off.
            res.set_chunked_content_provider(ContentType(req.path), [this, shared, every, waitFor](
                                                                        std::size_t offset, httplib::DataSink& sink) {
                if (offset >= shared->size()) {
                    sink.done();
                    return true;
                }
                if (!waitFor(every)) return false;
                return sink.write(shared->data() + offset, 1);
            });
            return;
        }
        res.set_content(body, ContentType(req.path));
    });
    // Both ways of binding yield -1 on failure, so the single test below covers them.
    port_ = port == 0 ? server_->bind_to_any_port("127.0.0.1") : (server_->bind_to_port("127.0.0.1", port) ? port : -1);
    if (port_ <= 0) {
        error = "cannot bind 127.0.0.1:" + std::to_string(port);
        // Without a server object Stop() has nothing to do, so a failed start needs no clean-up
        // and may be tried again.
        server_.reset();
        port_ = 0;
        return false;
    }
    // Cleared before the thread starts; a value left from an earlier run would let Stop() skip its
    // wait for the loop.
    listenEnded_ = false;
    thread_ = std::thread([this] {
        server_->listen_after_bind();
        listenEnded_ = true;
    });
    return true;
}

void ConfigServer::Stop() {
    if (!server_) return;
    {
        // The flag is set under the mutex so that a handler cannot test it, find it false and then
        // miss the notification before it sleeps.
        std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    stopping_.notify_all();
    // httplib's stop() does nothing before its listen loop has begun, and the join below
    // would then wait for ever: a server stopped right after its start (a test that never
    // asks it anything, on a loaded machine) waits for the loop first.
    while (!server_->is_running() && !listenEnded_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    server_->stop();
    if (thread_.joinable()) thread_.join();
    // Released only after the join, because the listen thread uses server_ until its loop ends.
    server_.reset();
}

// Splits at the first '=' and then at the first ':', so "/a.xml=delay:2.5" gives the path
// "/a.xml", the kind "delay" and the argument "2.5". `path` and `fault` may already have been
// overwritten when it returns false.
bool ConfigServer::ParseFault(const std::string& text, std::string& path, ServerFault& fault, std::string& error) {
    const auto eq = text.find('=');
    if (eq == std::string::npos || eq == 0 || text[0] != '/') {
        error = "'" + text + "': expected /PATH=KIND[:ARG]";
        return false;
    }
    path = text.substr(0, eq);
    std::string kind = text.substr(eq + 1), arg;
    if (const auto colon = kind.find(':'); colon != std::string::npos) {
        arg = kind.substr(colon + 1);
        kind.resize(colon);
    }
    using K = ServerFault::Kind;
    fault = {};
    try {
        // The braces follow the field order kind, seconds, bytes, status, count. An empty argument
        // makes the number parsers throw, so delay, oversize and status need one, while drip and
        // redirect fall back to 1.
        if (kind == "delay") fault = {K::Delay, std::stod(arg)};
        else if (kind == "hang") fault.kind = K::Hang;
        else if (kind == "drip") fault = {K::Drip, arg.empty() ? 1.0 : std::stod(arg)};
        else if (kind == "cut") fault.kind = K::Cut;
        else if (kind == "oversize") fault = {K::Oversize, 0, static_cast<std::size_t>(std::stoull(arg))};
        else if (kind == "status") fault = {K::Status, 0, 0, std::stoi(arg)};
        else if (kind == "redirect") fault = {K::Redirect, 0, 0, 302, arg.empty() ? 1 : std::stoi(arg)};
        else if (kind == "redirect-loop") fault.kind = K::RedirectLoop;
        else if (kind == "redirect-file") fault.kind = K::RedirectToFile;
        else {
            error = "'" + text + "': unknown fault '" + kind + "'";
            return false;
        }
    } catch (const std::exception&) {
        error = "'" + text + "': bad argument '" + arg + "'";
        return false;
    }
    return true;
}

}  // namespace zs
