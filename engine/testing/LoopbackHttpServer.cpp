/*
 * Answers HTTP requests on the loopback address from one background thread. The constructor opens
 * a wake pipe and a listening socket before it starts the thread; Run accepts a client, and Answer
 * reads its request, picks a route, replies and waits for the client to finish. Waiting goes
 * through WaitFor, which also watches the wake pipe, so the single byte written by the destructor
 * ends the thread wherever it is blocked. The routes and the request records are shared with the
 * test's thread under mutex_.
 */
#include "engine/testing/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"

namespace engine::testkit {
namespace {

// Tested before each read, so a head can pass the limit by one buffer: at 16384 bytes one more
// read of up to 4096 is still made.
constexpr size_t kMaxRequestHead = 16 * 1024;

const char* Reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 204: return "No Content";
        case 302: return "Found";
        case 304: return "Not Modified";
        case 400: return "Bad Request";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        default: return "Status";
    }
}

// Takes the descriptor by reference and leaves -1, so a second call does nothing and cannot close
// a number the system has since reused.
void CloseFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() {
    int wake[2];
    if (::pipe2(wake, O_CLOEXEC) != 0) {
        Debug::LogError(std::string("LoopbackHttpServer: no wake pipe: ") + std::strerror(errno));
        return;
    }
    wakeRead_ = wake[0];
    wakeWrite_ = wake[1];

    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;  // the system picks a free port
    socklen_t length = sizeof addr;
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // getsockname must follow bind: it overwrites addr with the port the system picked, which is
    // read below.
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listener_, 16) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &length) != 0) {
        Debug::LogError(std::string("LoopbackHttpServer: cannot listen on 127.0.0.1: ") + std::strerror(errno));
        CloseFd(listener_);
        return;
    }
    port_ = ntohs(addr.sin_port);
    // Started last, so the thread sees the descriptors already set. A constructor that returned
    // early leaves thread_ not joinable, which the destructor tests.
    thread_ = std::thread([this] { Run(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    if (thread_.joinable()) {
        char byte = 1;
        // Nobody reads this byte, so the pipe stays readable: the wait inside Answer fails, and
        // then the one in Run does too. The descriptors are closed only after the join, because
        // the thread polls them until then.
        [[maybe_unused]] ssize_t n = ::write(wakeWrite_, &byte, 1);
        thread_.join();
    }
    CloseFd(listener_);
    CloseFd(wakeRead_);
    CloseFd(wakeWrite_);
}

void LoopbackHttpServer::Serve(const std::string& path, std::string body, std::string contentType) {
    std::lock_guard lock(mutex_);
    // Replaces an earlier route for the path; its hit count and last request are kept.
    routes_[path] = {200, std::move(body), std::move(contentType), {}};
}

void LoopbackHttpServer::ServeStatus(const std::string& path, int status) {
    std::lock_guard lock(mutex_);
    // 404 gives the body "404 Not Found\n", and a status without its own phrase, such as 503,
    // gives "503 Status\n". For 204 and 304 Answer leaves the body out.
    routes_[path] = {status, std::to_string(status) + " " + Reason(status) + "\n", "text/plain", {}};
}

void LoopbackHttpServer::Redirect(const std::string& path, const std::string& location) {
    std::lock_guard lock(mutex_);
    routes_[path] = {302, "moved\n", "text/plain", location};
}

std::string LoopbackHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

int LoopbackHttpServer::hits(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = hits_.find(path);
    return it == hits_.end() ? 0 : it->second;
}

bool LoopbackHttpServer::WaitFor(int fd, short events) const {
    pollfd fds[2] = {{fd, events, 0}, {wakeRead_, POLLIN, 0}};
    for (;;) {
        // No timeout: a silent client holds the thread until it sends, hangs up or the server
        // stops.
        int n = ::poll(fds, 2, -1);
        if (n < 0 && errno == EINTR) continue;
        // Stopping wins over a descriptor that is ready at the same moment.
        if (n < 0 || fds[1].revents) return false;
        // poll reports errors and hang-ups even when not asked for; if they come without the
        // requested event, the result is false.
        return (fds[0].revents & events) != 0;
    }
}

void LoopbackHttpServer::Run() {
    while (WaitFor(listener_, POLLIN)) {
        int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) {
            // The client can vanish between poll and accept; that ends only this connection, while
            // other errors end the thread.
            if (errno == EINTR || errno == ECONNABORTED || errno == EAGAIN) continue;
            Debug::LogError(std::string("LoopbackHttpServer: accept failed: ") + std::strerror(errno));
            return;
        }
        // Runs to completion before the next accept, so further clients wait in the listen
        // backlog.
        Answer(client);
        ::close(client);
    }
}

void LoopbackHttpServer::Answer(int client) {
    // Every early return below is a client that went away (or the server stopping): just drop it.
    std::string head;
    char buffer[4096];
    // Searches everything received so far, since the blank line may be split between two reads.
    // The last read may also bring the start of the body.
    while (head.find("\r\n\r\n") == std::string::npos) {
        if (head.size() > kMaxRequestHead || !WaitFor(client, POLLIN)) return;
        ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        head.append(buffer, static_cast<size_t>(n));
    }

    // The body, by its Content-Length (within the head's limit).
    size_t bodyStart = head.find("\r\n\r\n") + 4;
    size_t length = 0;
    {
        std::string lower = head.substr(0, bodyStart);
        for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
        // The leading line break ties the match to the start of a header line, and 17 is the
        // length of the searched text, so strtoul starts at the value and skips its blanks.
        // Without the header the length stays 0.
        if (size_t at = lower.find("\r\ncontent-length:"); at != std::string::npos)
            length = std::min<size_t>(std::strtoul(lower.c_str() + at + 17, nullptr, 10), kMaxRequestHead);
    }
    while (head.size() < bodyStart + length) {
        if (!WaitFor(client, POLLIN)) return;
        ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        head.append(buffer, static_cast<size_t>(n));
    }
    // Cuts off bytes beyond the declared length.
    std::string body = head.substr(bodyStart, length);

    // "GET /path?query HTTP/1.1"
    size_t start = head.find(' ');
    size_t end = start == std::string::npos ? start : head.find(' ', start + 1);
    Route route{400, "bad request\n", "text/plain", {}};
    // The second space must lie in the request line. For "GET /a" followed by "Host: x" on the
    // next line, the space found is the one after "Host:", past the line break, so the answer
    // stays 400.
    if (end != std::string::npos && end < head.find("\r\n")) {
        std::string target = head.substr(start + 1, end - start - 1);
        std::string path = target.substr(0, target.find('?'));
        // The route is copied under the lock and sent after its release, so a slow client does not
        // block Serve or hits. Counting comes before the reply, so a client holding its answer is
        // already included; unknown paths count too.
        std::lock_guard lock(mutex_);
        ++hits_[path];
        last_[path] = {head.substr(0, start), body};
        auto it = routes_.find(path);
        route = it != routes_.end() ? it->second : Route{404, "404 Not Found\n", "text/plain", {}};
    }

    bool hasBody = route.status / 100 != 1 && route.status != 204 && route.status != 304;
    std::string response = "HTTP/1.1 " + std::to_string(route.status) + " " + Reason(route.status) + "\r\n";
    response += "Connection: close\r\n";
    if (!route.location.empty()) response += "Location: " + route.location + "\r\n";
    if (hasBody) {
        response += "Content-Type: " + route.contentType + "\r\n";
        response += "Content-Length: " + std::to_string(route.body.size()) + "\r\n";
    }
    response += "\r\n";
    if (hasBody) response += route.body;

    for (size_t sent = 0; sent < response.size();) {
        if (!WaitFor(client, POLLOUT)) return;
        // With MSG_DONTWAIT a full socket buffer returns EAGAIN and leads back to WaitFor, where a
        // stop is noticed. MSG_NOSIGNAL turns a closed peer into an error instead of a SIGPIPE
        // that would end the process.
        ssize_t n = ::send(client, response.data() + sent, response.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
        if (n < 0) return;  // reset by the client, e.g. a download that gave up
        sent += static_cast<size_t>(n);
    }
    // Half-close and read to the client's end, so nothing unread turns the close into a reset
    // that could cut off the answer.
    ::shutdown(client, SHUT_WR);
    while (WaitFor(client, POLLIN) && ::recv(client, buffer, sizeof buffer, 0) > 0) {
    }
}

}  // namespace engine::testkit

namespace engine::testkit {

// Returns a copy made under the lock, so a later request cannot change it in the caller's hands.
std::string LoopbackHttpServer::lastBody(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = last_.find(path);
    return it != last_.end() ? it->second.second : std::string();
}

std::string LoopbackHttpServer::lastMethod(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = last_.find(path);
    return it != last_.end() ? it->second.first : std::string();
}

}  // namespace engine::testkit
