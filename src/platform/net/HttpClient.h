#pragma once
// HTTP GET for documents and pictures, on libcurl's multi interface in one worker thread.
// A request is made on the main thread and finishes there, in Poll() (the NetSystem calls
// it every frame before the timed sequences run), so a sequence waits on it with
// `co_await zs::done(request)` and the frame never waits on the network.
//
// Every request is bounded (HttpLimits, settings with these defaults): connect 5 s, whole
// request 15 s, body 1 MiB for a document and 4 MiB for a picture (counted as it streams:
// curl caps no streamed body), http and https only, redirects included, at most 3 of them,
// TLS peer and host verification always on. A request past a bound ends with an error and
// a log line naming the address and the bound. A picture is checked and decoded on the
// worker (PictureDecoder); a failed check is the request's error.
//
// Hand-over: the worker fills a finished-job queue under a mutex; Poll() moves each result
// into its request on the main thread. Nothing else crosses threads.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Sequence.h"
#include "platform/image/PictureDecoder.h"

namespace zs {

struct HttpLimits {
    double connectTimeoutSeconds = 5;
    double requestTimeoutSeconds = 15;
    std::size_t documentMaxBytes = 1u << 20;
    std::size_t pictureMaxBytes = 4u << 20;
    int maxRedirects = 3;
    PictureLimits picture;  ///< 4096 x 4096
};

enum class HttpKind { Document, Picture };

/// One GET. Its fields are written on the main thread by Poll() and read after isDone().
class HttpRequest : public AsyncOperation {
public:
    HttpRequest(std::string url, HttpKind kind) : url_(std::move(url)), kind_(kind) {}
    const std::string& url() const { return url_; }
    HttpKind kind() const { return kind_; }
    long status() const { return status_; }
    /// The body of a document (empty for a picture).
    const std::string& text() const { return text_; }
    /// The decoded picture of a picture request.
    DecodedPicture& picture() { return picture_; }

private:
    friend class HttpClient;
    std::string url_;
    HttpKind kind_;
    long status_ = 0;
    std::string text_;
    DecodedPicture picture_;
};

class HttpClient {
public:
    explicit HttpClient(HttpLimits limits = {});
    ~HttpClient();  ///< aborts what is in flight; those requests finish with an error
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Starts a GET; never blocks on the network. An address that is not http or https
    /// finishes with an error at the next Poll(), and so does one whose host is under a
    /// name reserved never to resolve (.example, .invalid: the shipped placeholders),
    /// without a lookup; the first of those is logged, the others are not.
    std::shared_ptr<HttpRequest> Get(std::string url, HttpKind kind);

    /// Main thread: finishes the requests whose answers have arrived, logging the errors.
    /// Returns how many finished.
    int Poll();

    /// Requests started and not yet finished by Poll().
    std::size_t pending() const { return pending_; }
    const HttpLimits& limits() const { return limits_; }

    /// The process's client (made on first use with the limits last configured).
    static HttpClient& Shared();
    /// Replaces the shared client's limits; in-flight requests of the old one are aborted.
    static void ConfigureShared(const HttpLimits& limits);
    /// Polls the shared client if it exists.
    static int PollShared();

    struct Job;  // one transfer, worker-side

private:
    void Run();
    void Finish(Job& job, int curlCode);
    void Deliver(Job& job, bool log);

    HttpLimits limits_;
    std::mutex mutex_;
    std::deque<std::unique_ptr<Job>> queued_;  // made on the main thread, not yet added
    std::deque<std::unique_ptr<Job>> done_;    // finished on the worker, not yet polled
    bool stop_ = false;
    void* multi_ = nullptr;  // CURLM*, worker-owned after construction
    std::size_t pending_ = 0;
    bool placeholderLogged_ = false;  // main thread
    std::thread worker_;
};

}  // namespace zs
