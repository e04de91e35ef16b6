/*
 * Fetches documents and pictures over HTTP on one worker thread driving a curl multi handle, and
 * hands the results over on whichever thread polls. A request is wrapped in a job and queued; the
 * worker runs the transfer, judges its result, decodes a picture if one was asked for, and moves
 * the job to a finished queue that polling empties. One mutex guards the two queues and the stop
 * flag, while a job's own fields need no lock because the job changes hands by ownership. A client
 * shared by the process sits on top, created on first use and replaced when its limits change.
 */
#include "platform/net/HttpClient.h"

#include <cctype>
#include <cmath>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <utility>

#include <curl/curl.h>
#include <fmt/format.h>

#include "platform/engine/Log.h"

namespace zs {

// One transfer, held by a single owner at a time: a queue or the worker. curl keeps raw pointers
// to the job and to curlError, so the job must stay at one address until its easy handle is
// cleaned up; moving the unique_ptr does not move it.
struct HttpClient::Job {
    std::shared_ptr<HttpRequest> request;  // touched on the main thread only
    std::string url;
    HttpKind kind = HttpKind::Document;
    std::size_t cap = 0;
    CURL* easy = nullptr;
    char curlError[CURL_ERROR_SIZE] = {};
    bool overCap = false;
    long status = 0;
    std::string body;
    DecodedPicture picture;
    std::string error;  // empty: success
    bool placeholder = false;  // refused in Get, never handed to curl
};

namespace {

const char* KindName(HttpKind k) { return k == HttpKind::Picture ? "picture" : "document"; }

// curl's body callback, on the worker thread. With a cap of 100 bytes and 90 held, a chunk of 20
// is refused whole, while a chunk of 10 still fits.
std::size_t OnWrite(char* data, std::size_t size, std::size_t count, void* user) {
    auto* job = static_cast<HttpClient::Job*>(user);
    const std::size_t len = size * count;
    // Counted here: a streamed (chunked) body has no length for curl to check up front.
    if (job->body.size() + len > job->cap) {
        // curl reports this abort as a plain write error, so the flag is what lets Finish name the
        // cap as the cause.
        job->overCap = true;
        return 0;  // aborts the transfer
    }
    job->body.append(data, len);
    return len;
}

// Hosts under the names reserved never to resolve (RFC 2606): the shipped placeholder
// addresses. Refused without a lookup, so a build that still names them loses no time to
// the resolver (no network, or a resolver that never answers).
bool IsPlaceholderHost(const std::string& url, std::string& host) {
    CURLU* u = curl_url();
    char* h = nullptr;
    const bool parsed = curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
                        curl_url_get(u, CURLUPART_HOST, &h, 0) == CURLUE_OK;
    // Copied before curl_free releases curl's string.
    if (parsed) host = h;
    curl_free(h);
    curl_url_cleanup(u);
    // An address that does not parse is not refused here; the transfer itself reports what is
    // wrong with it.
    if (!parsed) return false;
    std::string name = host;
    // A fully qualified name may end in a dot: "cdn.example." is the same host as "cdn.example".
    if (!name.empty() && name.back() == '.') name.pop_back();
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The name must equal the suffix or have a dot right before it: "cdn.example" has one at index
    // 11 - 7 - 1 = 3 and matches, "myexample" has a 'y' at index 1 and does not.
    for (std::string_view tld : {"example", "invalid"})
        if (name == tld || (name.size() > tld.size() && name.ends_with(tld) && name[name.size() - tld.size() - 1] == '.'))
            return true;
    return false;
}

// Rounds to the nearest millisecond, so 0.25 s gives 250. A result of 0 does not mean "at once" to
// curl: it selects the default connect time-out, or no request time-out at all.
long Millis(double seconds) { return static_cast<long>(std::lround(seconds * 1000.0)); }

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::mutex g_sharedMutex;
std::unique_ptr<HttpClient> g_shared;
HttpLimits g_sharedLimits;

}  // namespace

HttpClient::HttpClient(HttpLimits limits) : limits_(limits) {
    GlobalInit();
    multi_ = curl_multi_init();
    // Started last, since Run reads multi_ as soon as it begins.
    worker_ = std::thread([this] { Run(); });
}

HttpClient::~HttpClient() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
    // The worker must be gone before the multi handle is freed, and its exit puts the unfinished
    // transfers into done_ for the loop below.
    if (worker_.joinable()) worker_.join();
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
    // Whatever did not finish ends now, on the thread that owns the requests.
    for (auto& job : queued_) job->error = "aborted: the HTTP client stopped";
    // No log line: the shared client may go at the process's exit, after the log.
    for (auto* list : {&queued_, &done_})
        for (auto& job : *list) Deliver(*job, false);
}

std::shared_ptr<HttpRequest> HttpClient::Get(std::string url, HttpKind kind) {
    auto request = std::make_shared<HttpRequest>(url, kind);
    auto job = std::make_unique<Job>();
    job->request = request;
    job->url = std::move(url);
    job->kind = kind;
    job->cap = kind == HttpKind::Picture ? limits_.pictureMaxBytes : limits_.documentMaxBytes;
    std::string host;
    if (IsPlaceholderHost(job->url, host)) {
        job->placeholder = true;
        job->error = fmt::format("not fetched: {} is a placeholder host (.example and .invalid names never "
                                 "resolve); a release needs real hosts in content/monetisation/remote.json, "
                                 "or --config-url and --promo-url",
                                 host);
    }
    {
        std::lock_guard lock(mutex_);
        (job->placeholder ? done_ : queued_).push_back(std::move(job));
    }
    // Counts placeholders too, as they also wait for Poll.
    ++pending_;
    // Ends the worker's wait early; otherwise a new job could sit for up to 100 ms.
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    return request;
}

void HttpClient::Run() {
    CURLM* multi = static_cast<CURLM*>(multi_);
    // Keyed by easy handle, the only thing a curl message identifies its transfer by.
    std::unordered_map<CURL*, std::unique_ptr<Job>> active;
    std::deque<std::unique_ptr<Job>> adding;
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            // Checked before the queue is taken, so jobs not yet started stay in queued_ for the
            // destructor to end.
            if (stop_) break;
            adding.swap(queued_);
        }
        for (auto& job : adding) {
            CURL* easy = curl_easy_init();
            job->easy = easy;
            curl_easy_setopt(easy, CURLOPT_URL, job->url.c_str());
            curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
            curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(limits_.maxRedirects));
            curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Millis(limits_.connectTimeoutSeconds));
            curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Millis(limits_.requestTimeoutSeconds));
            // Refuses a body whose announced length is over the cap before it is read; OnWrite
            // covers the rest.
            curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job->cap));
            curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
            curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
            curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
            // An abandoned transfer does not wait for its name lookup to end: the resolver
            // thread is left to finish on its own, so stopping the client (a new
            // configuration, the game's exit) never stalls on a resolver that does not answer.
            curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
            curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnWrite);
            curl_easy_setopt(easy, CURLOPT_WRITEDATA, job.get());
            curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, job->curlError);
            curl_easy_setopt(easy, CURLOPT_USERAGENT, "ZombieSiege");
            curl_multi_add_handle(multi, easy);
            active.emplace(easy, std::move(job));
        }
        adding.clear();
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            auto it = active.find(msg->easy_handle);
            if (it == active.end()) continue;
            std::unique_ptr<Job> job = std::move(it->second);
            active.erase(it);
            // Must come before the handle is removed: Finish still queries it, and removing it
            // invalidates msg.
            Finish(*job, msg->data.result);
            curl_multi_remove_handle(multi, job->easy);
            curl_easy_cleanup(job->easy);
            job->easy = nullptr;
            // Taken only for the push, so decoding a picture never holds up Poll or Get.
            std::lock_guard lock(mutex_);
            done_.push_back(std::move(job));
        }
        curl_multi_poll(multi, nullptr, 0, 100, nullptr);
    }
    for (auto& [easy, job] : active) {
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        job->easy = nullptr;
        job->error = "aborted: the HTTP client stopped";
        std::lock_guard lock(mutex_);
        done_.push_back(std::move(job));
    }
}

// Worker thread: the verdict on one transfer, and the picture decoded.
void HttpClient::Finish(Job& job, int code) {
    // Stays 0 when no response arrived.
    curl_easy_getinfo(job.easy, CURLINFO_RESPONSE_CODE, &job.status);
    const auto result = static_cast<CURLcode>(code);
    if (job.overCap || result == CURLE_FILESIZE_EXCEEDED) {
        job.error = fmt::format("refused: the {} body passed its cap of {} bytes", KindName(job.kind), job.cap);
    } else if (result == CURLE_OPERATION_TIMEDOUT) {
        double connected = 0;
        // Stays 0 until a connection is made, which tells the two time-outs apart.
        curl_easy_getinfo(job.easy, CURLINFO_CONNECT_TIME, &connected);
        job.error = connected <= 0
                        ? fmt::format("abandoned: no connection within the connect time-out of {} s",
                                      limits_.connectTimeoutSeconds)
                        : fmt::format("abandoned: not answered in full within the request time-out of {} s",
                                      limits_.requestTimeoutSeconds);
    } else if (result == CURLE_TOO_MANY_REDIRECTS) {
        job.error = fmt::format("refused: more than {} redirects", limits_.maxRedirects);
    } else if (result == CURLE_UNSUPPORTED_PROTOCOL) {
        job.error = "refused: only http and https addresses are fetched, redirects included";
    } else if (result != CURLE_OK) {
        job.error = fmt::format("failed: {}{}{}", curl_easy_strerror(result), job.curlError[0] ? ": " : "",
                                job.curlError);
    } else if (job.status < 200 || job.status > 299) {
        // curl counts a 404 as a completed transfer, so the status needs its own test.
        job.error = fmt::format("failed: HTTP status {}", job.status);
    }
    if (!job.error.empty()) {
        // A failed request delivers no text, not even the server's error page.
        job.body.clear();
        job.body.shrink_to_fit();
        return;
    }
    if (job.kind == HttpKind::Picture) {
        std::string why;
        if (!PictureDecoder::Decode(reinterpret_cast<const std::uint8_t*>(job.body.data()), job.body.size(),
                                    job.picture, why, limits_.picture))
            job.error = "refused picture: " + why;
        // The encoded bytes are no longer needed; a picture request ends with empty text.
        job.body.clear();
        job.body.shrink_to_fit();
    }
}

int HttpClient::Poll() {
    std::unique_lock lock(mutex_);
    // Most frames nothing has finished; an empty deque still allocates, so make none then.
    if (done_.empty()) return 0;
    std::deque<std::unique_ptr<Job>> finished;
    finished.swap(done_);
    // Released before delivery, so the worker can keep pushing results and a delivery that leads
    // to Get does not lock the same mutex twice.
    lock.unlock();
    for (auto& job : finished) {
        --pending_;
        Deliver(*job, true);
    }
    return static_cast<int>(finished.size());
}

void HttpClient::Deliver(Job& job, bool log) {
    HttpRequest& r = *job.request;
    r.status_ = job.status;
    r.text_ = std::move(job.body);
    r.picture_ = std::move(job.picture);
    // A placeholder is one cause for the whole run, told once.
    if (log && job.placeholder) {
        if (!std::exchange(placeholderLogged_, true))
            Log::Errorf("HTTP GET {}: {} (later placeholder addresses are refused without a line)", job.url, job.error);
    } else if (log && !job.error.empty()) {
        Log::Errorf("HTTP GET {}: {}", job.url, job.error);
    }
    // Last, so that a request marked as ended already carries its status, text and picture.
    r.Finish(job.error);
}

// The reference holds only until the next ConfigureShared, so fetch it anew instead of keeping it.
HttpClient& HttpClient::Shared() {
    std::lock_guard lock(g_sharedMutex);
    if (!g_shared) g_shared = std::make_unique<HttpClient>(g_sharedLimits);
    return *g_shared;
}

void HttpClient::ConfigureShared(const HttpLimits& limits) {
    std::unique_ptr<HttpClient> old;
    {
        std::lock_guard lock(g_sharedMutex);
        g_sharedLimits = limits;
        // Destroyed on return, after the lock is released, because its destructor joins the worker
        // and delivers the aborted requests. The next call to Shared builds a client with the new
        // limits.
        old = std::move(g_shared);
    }
}

int HttpClient::PollShared() {
    HttpClient* client = nullptr;
    {
        std::lock_guard lock(g_sharedMutex);
        client = g_shared.get();
    }
    // Polled outside the lock, so a delivery may call Shared. With no client yet there is nothing
    // to poll, and none is created.
    return client ? client->Poll() : 0;
}

}  // namespace zs
