#pragma once
// Downloads by address, a few at a time, on download worker threads; the answer comes back on the
// main thread at the start of a later frame (never inside Get or Post), then `completed` runs once.
// Answers ready by the same frame are delivered in the order the requests were started; a slow
// one does not hold back those that finish before it.
//
//   auto request = engine::WebRequest::Get(url);
//   request->completed = [](engine::WebRequest& r) { if (r.succeeded()) Use(r.bytes()); };
//   engine::WebRequest::Post(url, engine::WebRequest::FormBody({{"uid", "7"}, {"name", "a b"}}));
//
// Only http and https, also for redirects (at most 5). A failure is logged as a warning naming the
// address without its query string. A transfer that stays below kStallBytesPerSecond for
// kStallSeconds is ended as failed, so a stalled server cannot hold a worker for the full minute.
// A process reset drops every request not yet delivered: its `completed` never runs and it stays
// not done.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class WebRequest {
public:
    static constexpr size_t kDefaultMaxBytes = 8u << 20;
    static constexpr int kParallelTransfers = 4;
    static constexpr long kStallBytesPerSecond = 64;
    static constexpr long kStallSeconds = 15;
    // Starts fetching url on the download worker thread. Only http:// and https:// addresses are
    // accepted (scheme case-insensitive); anything else fails without touching the network.
    // The result is delivered on the main thread at the start of a later frame (never inside Get).
    // The service keeps the request alive until then, so the caller need not hold it.
    static std::shared_ptr<WebRequest> Get(std::string url, size_t maxBytes = kDefaultMaxBytes);
    // The same as an HTTP POST of `body` with that content type.
    static std::shared_ptr<WebRequest> Post(std::string url, std::string body,
                                            std::string contentType = "application/x-www-form-urlencoded",
                                            size_t maxBytes = kDefaultMaxBytes);

    // Percent-encoding of every byte but the unreserved ones (A-Z a-z 0-9 - . _ ~), for a query value.
    static std::string Escape(std::string_view text);
    // An application/x-www-form-urlencoded body, fields in the given order ("a=1&b=x+y").
    static std::string FormBody(const std::vector<std::pair<std::string, std::string>>& fields);

    const std::string& url() const { return url_; }
    bool isDone() const { return done_; }  // main-thread view; flips at a frame start
    // Done, HTTP status 200..299, body within maxBytes, no transport error.
    bool succeeded() const { return done_ && error_.empty(); }
    long responseCode() const { return code_; }  // 0 when no answer came
    // "" on success, else a short reason: "HTTP 404", "too large", curl's text, "unsupported address".
    const std::string& error() const { return error_; }
    const std::string& bytes() const { return bytes_; }  // the body as received (empty unless succeeded)

    // Run once on the main thread when done (guarded: an exception is logged); released afterwards.
    std::function<void(WebRequest&)> completed;

    // Blocks the calling thread until the worker has finished every request started so far (results
    // queued, maybe not yet delivered) or timeoutSeconds passed; true when idle. For tests and tools.
    static bool WaitIdle(double timeoutSeconds = 10);
    // Shortens the stall limit for transfers started afterwards (tests); 0 or less restores it.
    static void SetStallSeconds(long seconds);

    // Whether Get would fetch url at all: an http:// or https:// address (scheme case-insensitive).
    static bool IsSupportedAddress(const std::string& url);
    // The address as a log line may show it: without query, fragment, user name or password.
    static std::string LoggableAddress(const std::string& url);

    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

private:
    friend struct WebRequestService;
    WebRequest(std::string url, size_t maxBytes) : url_(std::move(url)), maxBytes_(maxBytes) {}
    static std::shared_ptr<WebRequest> Start(std::string url, size_t maxBytes, bool post, std::string body,
                                             std::string contentType);

    const std::string url_;
    const size_t maxBytes_;
    bool done_ = false;
    long code_ = 0;
    std::string error_;
    std::string bytes_;
};

}  // namespace engine
