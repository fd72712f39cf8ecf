#include "engine/services/WebRequest.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include <curl/curl.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/World.h"

namespace engine {

// The worker only ever sees jobs and results (plain data); the WebRequest objects stay with the
// main thread in `pending`, so their callbacks are never destroyed on the worker.
struct WebRequestService {
    struct Job {
        uint64_t id, generation;
        std::string url;
        size_t maxBytes;
        bool post = false;
        std::string body, contentType;
    };
    struct Result {
        uint64_t id, generation;
        long code = 0;
        std::string error, bytes;
    };

    std::mutex mutex;
    std::condition_variable wake;  // a job was queued, or the program is ending
    std::condition_variable idle;  // the worker ran out of jobs
    std::deque<Job> jobs;
    std::vector<Result> results;  // finished, waiting for the next frame
    std::unordered_map<uint64_t, std::shared_ptr<WebRequest>> pending;
    uint64_t nextId = 1;
    int busy = 0;  // transfers running now
    std::atomic<long> stallSeconds{WebRequest::kStallSeconds};
    // Bumped by a process reset: jobs and results of an earlier generation are dropped, and a
    // transfer still running for one is aborted.
    std::atomic<uint64_t> generation{0};
    std::atomic<bool> stopping{false};

    static WebRequestService& Get() {
        static WebRequestService s;
        return s;
    }

    void Deliver();
    void Reset();
    void RunWorker();
};

namespace {

bool SupportedAddress(const std::string& url) {
    auto hasScheme = [&](std::string_view scheme) {
        return url.size() > scheme.size() &&
               std::equal(scheme.begin(), scheme.end(), url.begin(),
                          [](char s, char c) { return s == std::tolower(static_cast<unsigned char>(c)); });
    };
    return (hasScheme("http://") || hasScheme("https://")) && url.find('\0') == std::string::npos;
}

// The address as it may appear in a log: no query or fragment, no user name or password (any of
// them may carry a token).
std::string LoggedAddress(const std::string& url) {
    std::string out = url.substr(0, url.find_first_of("?#"));
    size_t host = out.find("://");
    host = host == std::string::npos ? 0 : host + 3;
    size_t at = out.find('@', host);
    if (at != std::string::npos && at < out.find('/', host)) out.erase(host, at + 1 - host);
    return out;
}

struct Transfer {
    std::string body;
    size_t maxBytes;
    uint64_t generation;
    bool tooLarge = false;
};

size_t OnWrite(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    size_t n = size * count;
    if (n > t.maxBytes - t.body.size()) {
        t.tooLarge = true;
        return CURL_WRITEFUNC_ERROR;
    }
    try {
        t.body.append(data, n);
    } catch (...) {  // never let an exception cross curl's C frames
        return CURL_WRITEFUNC_ERROR;
    }
    return n;
}

// Called by curl at least once a second during a transfer: nonzero aborts it.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto& s = WebRequestService::Get();
    return s.stopping || static_cast<Transfer*>(user)->generation != s.generation;
}

WebRequestService::Result Fetch(const WebRequestService::Job& job) {
    WebRequestService::Result r{job.id, job.generation, 0, {}, {}};
    CURL* curl = curl_easy_init();
    if (!curl) {
        r.error = "curl unavailable";
        return r;
    }
    Transfer t{{}, job.maxBytes, job.generation};
    char message[CURL_ERROR_SIZE] = "";
    curl_easy_setopt(curl, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 10L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 60L);
    // A transfer that crawls below a trickle for this long is ended, not left to hold a worker.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, static_cast<long>(WebRequest::kStallBytesPerSecond));
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, WebRequestService::Get().stallSeconds.load());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);  // a 4xx/5xx body is never downloaded
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnWrite);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
    curl_slist* headers = nullptr;
    if (job.post) {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.body.size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, job.body.data());  // `job` outlives the transfer
        headers = curl_slist_append(headers, ("Content-Type: " + job.contentType).c_str());
        headers = curl_slist_append(headers, "Expect:");  // the body goes at once, never after a 100
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    }
    CURLcode rc = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.code);
    curl_easy_cleanup(curl);
    curl_slist_free_all(headers);

    if (t.tooLarge)
        r.error = "too large";
    else if (rc == CURLE_HTTP_RETURNED_ERROR || (rc == CURLE_OK && (r.code < 200 || r.code > 299)))
        r.error = "HTTP " + std::to_string(r.code);
    else if (rc != CURLE_OK)
        r.error = message[0] ? message : curl_easy_strerror(rc);
    else
        r.bytes = std::move(t.body);
    return r;
}

// Started on the first download; at exit it stops and joins the worker before curl is cleaned up.
// curl_global_init runs in the constructor, so whatever the TLS library registers for exit runs
// after this destructor, never under a transfer still in flight.
class Worker {
public:
    Worker() {
        WebRequestService::Get();  // built first, so it is destroyed after this
        curlReady_ = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
        for (auto& t : threads_) t = std::thread([] { WebRequestService::Get().RunWorker(); });
    }
    ~Worker() {
        auto& s = WebRequestService::Get();
        {
            std::lock_guard lock(s.mutex);
            s.stopping = true;
        }
        s.wake.notify_all();
        for (auto& t : threads_) t.join();
        if (curlReady_) curl_global_cleanup();
    }

private:
    bool curlReady_ = false;
    std::thread threads_[WebRequest::kParallelTransfers];
};

void EnsureWorker() { static Worker worker; }

}  // namespace

void WebRequestService::RunWorker() {
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return stopping || !jobs.empty(); });
        if (stopping) break;
        Job job = std::move(jobs.front());
        jobs.pop_front();
        ++busy;
        lock.unlock();
        Result result = Fetch(job);
        lock.lock();
        --busy;
        if (job.generation == generation) results.push_back(std::move(result));
        if (jobs.empty() && busy == 0) idle.notify_all();
    }
    idle.notify_all();
}

void WebRequestService::Deliver() {
    std::vector<Result> finished;
    {
        std::lock_guard lock(mutex);
        finished.swap(results);
    }
    // Parallel transfers end in any order; those ready by the same frame go out in start order.
    std::sort(finished.begin(), finished.end(), [](const Result& a, const Result& b) { return a.id < b.id; });
    for (auto& r : finished) {
        std::shared_ptr<WebRequest> request;
        {
            // Looked up one at a time: a callback may start requests or reset the process.
            std::lock_guard lock(mutex);
            auto it = pending.find(r.id);
            if (it == pending.end() || r.generation != generation) continue;
            request = std::move(it->second);
            pending.erase(it);
        }
        request->done_ = true;
        request->code_ = r.code;
        request->error_ = std::move(r.error);
        request->bytes_ = std::move(r.bytes);
        if (!request->error_.empty())
            Debug::LogWarning("WebRequest: " + LoggedAddress(request->url_) + " failed: " + request->error_);
        // Moved out first: it runs once, and whatever it captured is released after it.
        auto completed = std::move(request->completed);
        request->completed = nullptr;
        if (completed) World::Guard("WebRequest.completed", [&] { completed(*request); });
    }
}

void WebRequestService::Reset() {
    std::unordered_map<uint64_t, std::shared_ptr<WebRequest>> dropped;
    {
        std::lock_guard lock(mutex);
        ++generation;
        jobs.clear();
        results.clear();
        dropped.swap(pending);
    }
    idle.notify_all();
    // `dropped` goes out of scope here, outside the lock: a callback's captures may do anything.
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, size_t maxBytes) {
    return Start(std::move(url), maxBytes, false, {}, {});
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body, std::string contentType,
                                             size_t maxBytes) {
    // A content type is one header line: nothing may end it early.
    std::erase_if(contentType, [](char c) { return c == '\r' || c == '\n'; });
    return Start(std::move(url), maxBytes, true, std::move(body), std::move(contentType));
}

std::string WebRequest::Escape(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string WebRequest::FormBody(const std::vector<std::pair<std::string, std::string>>& fields) {
    auto encode = [](const std::string& text) {
        std::string escaped = Escape(text), out;
        for (size_t i = 0; i < escaped.size(); ++i) {
            if (escaped.compare(i, 3, "%20") == 0) {
                out += '+';
                i += 2;
            } else {
                out += escaped[i];
            }
        }
        return out;
    };
    std::string body;
    for (const auto& [name, value] : fields) body += (body.empty() ? "" : "&") + encode(name) + "=" + encode(value);
    return body;
}

std::shared_ptr<WebRequest> WebRequest::Start(std::string url, size_t maxBytes, bool post, std::string body,
                                              std::string contentType) {
    std::shared_ptr<WebRequest> request(new WebRequest(std::move(url), maxBytes));
    bool supported = SupportedAddress(request->url_);
    auto& s = WebRequestService::Get();
    if (supported) EnsureWorker();
    {
        std::lock_guard lock(s.mutex);
        uint64_t id = s.nextId++;
        s.pending.emplace(id, request);
        if (supported)
            s.jobs.push_back({id, s.generation, request->url_, maxBytes, post, std::move(body), std::move(contentType)});
        else
            s.results.push_back({id, s.generation, 0, "unsupported address", {}});
    }
    if (supported) s.wake.notify_one();
    return request;
}

bool WebRequest::IsSupportedAddress(const std::string& url) { return SupportedAddress(url); }

std::string WebRequest::LoggableAddress(const std::string& url) { return LoggedAddress(url); }

bool WebRequest::WaitIdle(double timeoutSeconds) {
    auto& s = WebRequestService::Get();
    std::unique_lock lock(s.mutex);
    double seconds = std::min(std::max(0.0, timeoutSeconds), 1e6);  // NaN waits not at all
    return s.idle.wait_for(lock, std::chrono::duration<double>(seconds),
                           [&] { return s.jobs.empty() && s.busy == 0; });
}

void WebRequest::SetStallSeconds(long seconds) {
    WebRequestService::Get().stallSeconds = seconds > 0 ? seconds : kStallSeconds;
}

namespace {

// First in the Input phase, so a result queued during this frame waits for the next one.
[[maybe_unused]] const bool kRegistered =
    (Engine::AddSystem(FramePhase::Input, [] { WebRequestService::Get().Deliver(); }, -1000), true);

ENGINE_ON_RESET(EngineWebRequest) { WebRequestService::Get().Reset(); }

}  // namespace

}  // namespace engine
