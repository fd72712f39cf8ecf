// Downloads: delivery at a frame start, statuses, the size limit, http-only addresses and
// redirects, quiet logs, and resets dropping what an earlier test started.
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/services/WebRequest.h"
#include "engine/testing/Harness.h"
#include "engine/testing/LoopbackHttpServer.h"

using namespace engine;
using engine::testkit::Harness;
using engine::testkit::LoopbackHttpServer;

namespace {

// Runs real HTTP transfers against a small server on the loopback interface and checks what a
// request reports afterwards. A request is started on the test's thread and carried out on a
// worker; its result stays hidden until a later frame hands it over, sets isDone and runs the
// completed callback. Tests therefore wait for the worker first and step a frame second, which
// Settle and Fetch do for them. The request service is static, so results left undelivered by one
// harness must not reach the next.
std::string BinaryBody(size_t size) {
    std::string body(size, '\0');
    // 7 shares no factor with 256, so each run of 256 bytes holds every value once, with a NUL at
    // the start of each run. Index 37 gives 259 % 256 = 3.
    for (size_t i = 0; i < size; ++i) body[i] = static_cast<char>(i * 7 % 256);
    return body;
}

class WebRequestTest : public ::testing::Test {
protected:
    // Lets the worker finish what was started, then steps the frame that delivers it.
    void Settle() {
        // The wait has to come before the frame: a frame stepped earlier could find the transfer
        // still running and deliver nothing.
        EXPECT_TRUE(WebRequest::WaitIdle());
        h.Frame();
    }
    // Delivery is over by the time this returns, so a test that needs the completed callback has
    // to call Get itself and attach it before a frame is stepped.
    std::shared_ptr<WebRequest> Fetch(const std::string& url, size_t maxBytes = WebRequest::kDefaultMaxBytes) {
        auto request = WebRequest::Get(url, maxBytes);
        Settle();
        EXPECT_TRUE(request->isDone()) << url;
        return request;
    }

    Harness h;
    LoopbackHttpServer server;
};

TEST_F(WebRequestTest, DownloadsTheBodyByteForByte) {
    std::string body = BinaryBody(300000);  // many writes, every byte value, NULs inside
    server.Serve("/data.bin", body);

    auto request = Fetch(server.url("/data.bin"));
    EXPECT_TRUE(request->succeeded());
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->error(), "");
    // Compared as a bool so that a mismatch does not print both 300,000-byte bodies.
    EXPECT_TRUE(request->bytes() == body);
    EXPECT_EQ(request->url(), server.url("/data.bin"));
    EXPECT_EQ(server.hits("/data.bin"), 1);
    EXPECT_EQ(h.log.Count(LogType::Warning), 0);
}

TEST_F(WebRequestTest, PostSendsItsBodyAndFormsAreEncodedInOrder) {
    server.Serve("/form", "ok", "text/plain");
    // Keys are encoded as well as values, byte by byte in UTF-8, so the one-character key becomes
    // three escapes. The pairs keep the order given, not a sorted one.
    std::string body = WebRequest::FormBody({{"uid", "7"}, {"name", "a b&c=d"}, {"名", "é"}});
    EXPECT_EQ(body, "uid=7&name=a+b%26c%3Dd&%E5%90%8D=%C3%A9");
    auto request = WebRequest::Post(server.url("/form"), body);
    Settle();
    EXPECT_TRUE(request->succeeded());
    EXPECT_EQ(request->bytes(), "ok");
    EXPECT_EQ(server.lastMethod("/form"), "POST");
    EXPECT_EQ(server.lastBody("/form"), body);
    // Escape writes a space as %20, whereas the form encoding above writes it as a plus sign.
    EXPECT_EQ(WebRequest::Escape("a b/?&=~._-"), "a%20b%2F%3F%26%3D~._-");
}

TEST_F(WebRequestTest, ResultArrivesAtALaterFrameStartAndCompletedRunsOnceOnTheMainThread) {
    server.Serve("/a", "alpha");
    auto token = std::make_shared<int>(0);
    int calls = 0;
    std::thread::id ranOn;
    auto request = WebRequest::Get(server.url("/a"));
    // Attaching the callback after Get loses nothing, because delivery waits for a frame and this
    // thread is the one that steps it. The copied token lets the test see when the callback is
    // destroyed.
    request->completed = [&calls, &ranOn, token](WebRequest& r) {
        ++calls;
        ranOn = std::this_thread::get_id();
        EXPECT_EQ(r.bytes(), "alpha");
    };

    ASSERT_TRUE(WebRequest::WaitIdle());
    EXPECT_FALSE(request->isDone());  // finished on the worker, not yet handed over
    EXPECT_EQ(calls, 0);
    h.Frame();
    EXPECT_TRUE(request->isDone());
    // Further frames must not deliver the same result again.
    h.Frames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(token.use_count(), 1);  // the callback is released once it ran
}

TEST_F(WebRequestTest, RequestsNobodyHoldsStillCompleteInTheOrderStarted) {
    std::vector<std::string> order;
    for (std::string name : {"/1", "/2", "/3"}) {
        server.Serve(name, name);
        // The returned pointer is gone at the end of this statement, so the callback can run only
        // if the service keeps the request alive itself.
        WebRequest::Get(server.url(name))->completed = [&order](WebRequest& r) { order.push_back(r.bytes()); };
    }
    Settle();
    EXPECT_EQ(order, (std::vector<std::string>{"/1", "/2", "/3"}));
}

TEST_F(WebRequestTest, StatusOutside2xxFailsWithAnEmptyBody) {
    struct Case {
        int status;
        bool succeeded;
        const char* error;
    };
    // 304 is a failure here because success means 2xx only. 204 shows that an empty body alone is
    // no error.
    for (Case c : {Case{404, false, "HTTP 404"}, Case{500, false, "HTTP 500"}, Case{304, false, "HTTP 304"},
                   Case{204, true, ""}}) {
        std::string path = "/status" + std::to_string(c.status);
        server.ServeStatus(path, c.status);
        auto request = Fetch(server.url(path));
        EXPECT_EQ(request->succeeded(), c.succeeded) << c.status;
        EXPECT_EQ(request->responseCode(), c.status);
        EXPECT_EQ(request->error(), c.error);
        EXPECT_EQ(request->bytes(), "");
    }
    auto unknown = Fetch(server.url("/never-served"));
    EXPECT_EQ(unknown->responseCode(), 404);
    EXPECT_EQ(unknown->error(), "HTTP 404");
}

TEST_F(WebRequestTest, BodyOverTheLimitFailsTooLarge) {
    struct Case {
        size_t size, maxBytes;
        bool succeeded;
    };
    // The limit is inclusive: 4096 bytes pass a limit of 4096 and 4097 do not. A limit of 0 allows
    // only an empty body and does not mean unlimited.
    for (Case c : {Case{4096, 4096, true}, Case{4097, 4096, false}, Case{300000, 4096, false}, Case{0, 0, true},
                   Case{1, 0, false}}) {
        std::string path = "/size" + std::to_string(c.size) + "-" + std::to_string(c.maxBytes);
        server.Serve(path, BinaryBody(c.size));
        auto request = Fetch(server.url(path), c.maxBytes);
        SCOPED_TRACE(path);
        EXPECT_EQ(request->succeeded(), c.succeeded);
        EXPECT_EQ(request->error(), c.succeeded ? "" : "too large");
        // A body that breaks the limit is dropped whole; the part received before that is not
        // kept.
        EXPECT_EQ(request->bytes().size(), c.succeeded ? c.size : 0u);
        // The status came ahead of the body, so it stays 200 even when the download fails.
        EXPECT_EQ(request->responseCode(), 200);
    }
}

TEST_F(WebRequestTest, NonHttpAddressesFailWithoutNetworkOnALaterFrame) {
    for (std::string address : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "", "http:/x",
                                " http://127.0.0.1/", "javascript:alert(1)", "http://", "httpx://127.0.0.1/"}) {
        SCOPED_TRACE(address);
        bool ran = false;
        auto request = WebRequest::Get(address);
        request->completed = [&ran](WebRequest&) { ran = true; };
        // A refusal is not reported from inside Get. It waits for a frame like any other result,
        // which leaves time to attach completed.
        EXPECT_FALSE(request->isDone());
        EXPECT_TRUE(WebRequest::WaitIdle(0));  // nothing went to the worker
        h.Frame();
        EXPECT_TRUE(ran);
        EXPECT_FALSE(request->succeeded());
        EXPECT_EQ(request->error(), "unsupported address");
        EXPECT_EQ(request->responseCode(), 0);
        EXPECT_EQ(request->bytes(), "");
    }
    EXPECT_TRUE(h.log.Contains(LogType::Warning, "file:///etc/passwd"));
}

TEST_F(WebRequestTest, SchemeIsCaseInsensitive) {
    server.Serve("/x", "x");
    for (std::string scheme : {"HTTP", "hTtP"}) {
        // Drops the four letters "http" from the server's address and puts the other spelling in
        // front of "://".
        auto request = Fetch(scheme + server.url("/x").substr(4));
        EXPECT_TRUE(request->succeeded()) << scheme << ": " << request->error();
    }
}

TEST_F(WebRequestTest, RedirectToAnotherServedPathIsFollowed) {
    server.Serve("/new", "moved here");
    server.Redirect("/old", server.url("/new"));

    auto request = Fetch(server.url("/old"));
    EXPECT_TRUE(request->succeeded()) << request->error();
    EXPECT_EQ(request->bytes(), "moved here");
    // One hit on each path: the redirect is followed once, and the caller sees only the final
    // answer.
    EXPECT_EQ(server.hits("/old"), 1);
    EXPECT_EQ(server.hits("/new"), 1);
}

TEST_F(WebRequestTest, RedirectToANonHttpAddressIsRefused) {
    std::string closedPort;
    {
        LoopbackHttpServer closed;
        closedPort = closed.url("").substr(7);  // "127.0.0.1:<port>", nothing listens there
    }
    // ftp is among curl's default redirect protocols, so it shows the restriction is ours.
    for (std::string target : {std::string("file:///etc/passwd"), "ftp://" + closedPort + "/x"}) {
        SCOPED_TRACE(target);
        std::string path = "/to-" + target.substr(0, target.find(':'));
        server.Redirect(path, target);

        auto request = Fetch(server.url(path));
        EXPECT_FALSE(request->succeeded());
        // The error has to name the refused scheme, so an unrelated failure does not pass for a
        // refusal.
        EXPECT_NE(request->error().find(target.substr(0, target.find(':'))), std::string::npos) << request->error();
        EXPECT_EQ(request->bytes(), "");
        EXPECT_EQ(server.hits(path), 1);
    }
}

TEST_F(WebRequestTest, RedirectLoopStopsAfterFiveHops) {
    server.Redirect("/loop", server.url("/loop"));

    auto request = Fetch(server.url("/loop"));
    EXPECT_FALSE(request->succeeded());
    EXPECT_NE(request->error(), "");
    // The first request plus the five redirects that are followed; the sixth answer is a redirect
    // too, and ends the transfer.
    EXPECT_EQ(server.hits("/loop"), 6);
}

TEST_F(WebRequestTest, NoAnswerLeavesCodeZeroAndCurlsReason) {
    std::string address;
    {
        LoopbackHttpServer closed;
        // The address is taken while the server is alive, since its port is known only then.
        // Leaving the block shuts the server down.
        address = closed.url("/x");
    }  // nothing listens on that port any more

    auto request = Fetch(address);
    EXPECT_FALSE(request->succeeded());
    EXPECT_EQ(request->responseCode(), 0);
    // The text is curl's own, so the test asks only that there is one.
    EXPECT_NE(request->error(), "");
}

TEST_F(WebRequestTest, FailureWarningNamesTheAddressButNoQueryOrCredentials) {
    server.ServeStatus("/gone", 404);
    std::string withCredentials = "http://agent:pa55word@" + server.url("/gone#frag-s3cret").substr(7);

    Fetch(server.url("/gone?token=s3cret&id=1"));
    Fetch(withCredentials);
    // The query and the fragment do not change the path the server counts, so both requests land
    // on the same one.
    EXPECT_EQ(server.hits("/gone"), 2);
    EXPECT_EQ(h.log.Count(LogType::Warning), 2);
    // The address in the warning ends at the path, followed by the reason.
    EXPECT_TRUE(h.log.Contains(LogType::Warning, server.url("/gone") + " failed: HTTP 404")) << h.log.Text();
    for (const char* secret : {"s3cret", "token", "pa55word", "agent"})
        EXPECT_FALSE(h.log.Contains(secret)) << secret << " in\n" << h.log.Text();
}

TEST_F(WebRequestTest, ThrowingCompletedIsLoggedAndLaterResultsStillArrive) {
    server.Serve("/a", "a");
    server.Serve("/b", "b");
    auto first = WebRequest::Get(server.url("/a"));
    first->completed = [](WebRequest&) { throw std::runtime_error("boom in completed"); };
    auto second = WebRequest::Get(server.url("/b"));
    bool secondRan = false;
    second->completed = [&secondRan](WebRequest&) { secondRan = true; };

    Settle();
    EXPECT_TRUE(h.log.Contains(LogType::Exception, "boom in completed"));
    // The exception belongs to the callback, so the download keeps its own result.
    EXPECT_TRUE(first->succeeded());
    EXPECT_TRUE(secondRan);
}

TEST_F(WebRequestTest, ResetDropsResultsNotYetDelivered) {
    server.Serve("/a", "a");
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*reset)(Harness&, std::unique_ptr<Harness>&);
    };
    for (Case c : {Case{"restart", [](Harness& h, std::unique_ptr<Harness>&) { h.Restart(); }},
                   Case{"new harness", [](Harness&, std::unique_ptr<Harness>& next) { next = std::make_unique<Harness>(); }}}) {
        SCOPED_TRACE(c.name);
        int calls = 0;
        auto fetched = WebRequest::Get(server.url("/a"));
        // Never reaches the worker, yet it waits for a frame too, so the reset has to drop both
        // finished downloads and refusals.
        auto refused = WebRequest::Get("file:///etc/passwd");
        for (auto* r : {fetched.get(), refused.get()}) r->completed = [&calls](WebRequest&) { ++calls; };
        // Makes sure the download is finished and only its delivery is outstanding when the reset
        // happens.
        ASSERT_TRUE(WebRequest::WaitIdle());

        // Holds the second harness until the end of the pass, next to the fixture's own, which
        // goes on stepping the frames.
        std::unique_ptr<Harness> next;
        c.reset(h, next);
        h.Frames(3);
        // A dropped request stays not done for good, so code that polls isDone across a reset
        // would wait forever.
        EXPECT_FALSE(fetched->isDone());
        EXPECT_FALSE(refused->isDone());
        EXPECT_EQ(calls, 0);

        auto after = Fetch(server.url("/a"));  // the service keeps working after a reset
        EXPECT_TRUE(after->succeeded());
    }
}

// A server that accepts the connection and never answers: the transfer is ended as stalled once
// it stays below the trickle for the stall time, and other downloads finish meanwhile.
TEST_F(WebRequestTest, AStalledTransferIsEndedAndDoesNotHoldTheOthers) {
    int silent = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(silent, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port; getsockname reads it back below, in network byte
    // order.
    ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(silent, 4), 0);  // the kernel completes the connection; nobody reads it
    socklen_t len = sizeof addr;
    ASSERT_EQ(::getsockname(silent, reinterpret_cast<sockaddr*>(&addr), &len), 0);
    std::string stalledUrl = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/never";

    WebRequest::SetStallSeconds(1);
    server.Serve("/quick", "quick");
    // Started ahead of the quick one, so a worker that handled one transfer at a time would make
    // the quick one wait.
    auto stalled = WebRequest::Get(stalledUrl);
    auto quick = WebRequest::Get(server.url("/quick"));
    EXPECT_TRUE(h.Until([&] { return quick->isDone(); }, 1000000)) << "the quick download waited behind the stalled one";
    EXPECT_TRUE(quick->succeeded());
    EXPECT_FALSE(stalled->isDone());
    // Waits out the stall time, since the worker is not idle until the silent transfer has been
    // ended.
    Settle();
    EXPECT_TRUE(stalled->isDone());
    EXPECT_FALSE(stalled->succeeded());
    EXPECT_NE(stalled->error(), "");
    WebRequest::SetStallSeconds(0);
    ::close(silent);
}

}  // namespace
