#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for download tests: an ephemeral port, its own thread, one
// connection at a time, `Connection: close` after every answer. Routes may be added while it runs.
//
//   engine::testkit::LoopbackHttpServer server;
//   server.Serve("/icon.png", bytes, "image/png");
//   auto request = engine::WebRequest::Get(server.url("/icon.png"));
//
// Unknown paths answer 404. Paths match without their query string. If the socket cannot be
// opened, an error is logged and every request to url() is refused.
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace engine::testkit {

class LoopbackHttpServer {
public:
    LoopbackHttpServer();   // starts listening
    ~LoopbackHttpServer();  // stops and joins
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    void Serve(const std::string& path, std::string body, std::string contentType = "application/octet-stream");
    void ServeStatus(const std::string& path, int status);  // answers that status with a short body
    void Redirect(const std::string& path, const std::string& location);  // 302
    std::string url(const std::string& path) const;  // "http://127.0.0.1:<port>" + path
    int hits(const std::string& path) const;          // requests seen for that path (query ignored)
    // The body of the last request for that path ("" for none or a request without one), and its
    // method ("GET", "POST").
    std::string lastBody(const std::string& path) const;
    std::string lastMethod(const std::string& path) const;

private:
    struct Route {
        int status = 200;
        std::string body, contentType, location;
    };

    void Run();
    void Answer(int client);
    // Waits until fd is ready for events; false when the server is stopping or the peer is gone.
    bool WaitFor(int fd, short events) const;

    mutable std::mutex mutex_;
    std::map<std::string, Route> routes_;
    std::map<std::string, int> hits_;
    std::map<std::string, std::pair<std::string, std::string>> last_;  // path: method, body
    int listener_ = -1;
    int wakeRead_ = -1, wakeWrite_ = -1;  // a byte written here stops the thread
    int port_ = 0;
    std::thread thread_;
};

}  // namespace engine::testkit
