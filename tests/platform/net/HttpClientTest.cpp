/*
 * Runs an HttpClient against a local ConfigServer and checks how requests end: with a body, a
 * decoded picture or an error text. A test puts documents or faults on the server by path, calls
 * Get for a shared request, then drives the client with Poll until that request is done. Results
 * are read from the request and, for some refusals, from the log. The log outlives a single
 * request, so tests that inspect it drain it first.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/ConfigServer.h"
#include "platform/content/ContentDir.h"
#include "platform/engine/Log.h"
#include "platform/image/TestPictures.h"
#include "platform/net/HttpClient.h"

namespace zs {
namespace {

using K = ServerFault::Kind;

// Polls until the request is done; the cap only keeps a broken client from hanging the
// suite, it is not what the tests check.
void Await(HttpClient& client, const std::shared_ptr<HttpRequest>& r) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!r->isDone() && std::chrono::steady_clock::now() < giveUp) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // A fatal assertion in a helper returns from the helper only, so after a give-up the calling
    // test still runs its own checks.
    ASSERT_TRUE(r->isDone()) << r->url();
}

// GoogleTest builds a new fixture for each test, so documents and faults put on one test's server
// don't reach the next. A client local to a test body is destroyed before the server it talks to.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        std::string error;
        ASSERT_TRUE(server_.Start(0, error)) << error;
    }
    // The echo setting is static and would outlast the fixture. TearDown also runs when SetUp
    // fails its assertion, so echo comes back on either way.
    void TearDown() override { Log::SetEcho(true); }
    ConfigServer server_{ContentPath("remote")};
};

TEST_F(HttpClientTest, EveryBoundEndsTheRequestAsAnError) {
    HttpLimits limits;
    limits.requestTimeoutSeconds = 1;  // a setting; shortened so a hang costs a second
    HttpClient client(limits);
    server_.Put("/doc.xml", "<GameData/>");
    struct Case {
        const char* name;
        std::string path;
        ServerFault fault;
        const char* error;  // empty: succeeds with the document
    };
    // Limits are tested on both sides: three redirects pass and the fourth fails; a body of 1 <<
    // 20 = 1048576 bytes passes and one of 1048577 fails. The drip must hit the same time-out as
    // the hang, so arriving data doesn't excuse a request from the bound.
    const Case cases[] = {
        {"plain", "/doc.xml", {}, ""},
        {"delayed within the bound", "/doc.xml", {K::Delay, 0.2}, ""},
        {"three redirects", "/doc.xml", {K::Redirect, 0, 0, 302, 3}, ""},
        {"four redirects", "/doc.xml", {K::Redirect, 0, 0, 302, 4}, "more than 3 redirects"},
        {"redirect loop", "/doc.xml", {K::RedirectLoop}, "more than 3 redirects"},
        {"redirect to file://", "/doc.xml", {K::RedirectToFile}, "only http and https"},
        {"never answers", "/doc.xml", {K::Hang}, "request time-out of 1 s"},
        {"drips", "/doc.xml", {K::Drip, 0.3}, "request time-out of 1 s"},
        {"cut short", "/doc.xml", {K::Cut}, "failed"},
        {"status 404", "/missing.xml", {}, "HTTP status 404"},
        {"status 500", "/doc.xml", {K::Status, 0, 0, 500}, "HTTP status 500"},
        {"100 MB body", "/doc.xml", {K::Oversize, 0, 100u << 20}, "document body passed its cap of 1048576 bytes"},
        {"body one byte over", "/doc.xml", {K::Oversize, 0, (1u << 20) + 1}, "cap of 1048576"},
        {"body at the cap", "/doc.xml", {K::Oversize, 0, 1u << 20}, ""},
    };
    for (const Case& c : cases) {
        server_.ClearFaults();
        server_.SetFault(c.path, c.fault);
        // Drops lines from earlier cases. "four redirects" and "redirect loop" share both address
        // and error text, so a leftover line from the first would satisfy the log check of the
        // second.
        Log::Drain();
        auto r = client.Get(server_.Url(c.path), HttpKind::Document);
        Await(client, r);
        if (*c.error == 0) {
            EXPECT_EQ(r->error(), "") << c.name;
            EXPECT_EQ(r->status(), 200) << c.name;
            // The oversize body is the server's own filling, so only its length is compared. Of
            // the three oversize cases just the one at the cap gets here.
            if (c.fault.kind != K::Oversize) EXPECT_EQ(r->text(), "<GameData/>") << c.name;
            else EXPECT_EQ(r->text().size(), 1u << 20) << c.name;
        } else {
            EXPECT_NE(r->error().find(c.error), std::string::npos) << c.name << ": " << r->error();
            EXPECT_TRUE(r->text().empty()) << c.name << ": nothing of a failed body is kept";
            bool logged = false;
            // Address and reason must be in the same line; two lines with one each don't count.
            for (const LogLine& l : Log::Drain())
                logged |= l.text.find(server_.Url(c.path)) != std::string::npos && l.text.find(c.error) != std::string::npos;
            EXPECT_TRUE(logged) << c.name << ": a log line names the address and the bound";
        }
    }
    EXPECT_EQ(client.pending(), 0u);
}

TEST_F(HttpClientTest, OtherSchemesAreNeverFetched) {
    HttpClient client;
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/"}) {
        auto r = client.Get(url, HttpKind::Document);
        Await(client, r);
        EXPECT_NE(r->error().find("only http and https"), std::string::npos) << url << ": " << r->error();
        EXPECT_TRUE(r->text().empty());
    }
}

// The shipped addresses are placeholders under .example: never looked up (no resolver
// time-out, no lookup at all in tests), refused at the first Poll, told in one line.
TEST_F(HttpClientTest, PlaceholderHostsAreRefusedWithoutALookup) {
    HttpClient client;
    server_.Put("/doc.xml", "<GameData/>");
    struct Case {
        std::string url;
        bool refused;
    };
    // The refused hosts cover upper case, a trailing dot, a bare "example" with nothing before it,
    // and .invalid. The last address has a placeholder name in its query only and must be fetched.
    const Case cases[] = {
        {"https://config.zombiesiege.example/allcomman.xml", true},
        {"https://orchardine.zombiesiege.example/PromotionXmls/Action.xml", true},
        {"http://Pictures.EXAMPLE./a.png", true},
        {"https://example/x", true},
        {"https://cdn.invalid/x.png", true},
        {server_.Url("/doc.xml?from=config.zombiesiege.example"), false},  // only the host counts
    };
    Log::Drain();
    for (const Case& c : cases) {
        auto r = client.Get(c.url, HttpKind::Document);
        if (!c.refused) {
            Await(client, r);
            EXPECT_EQ(r->error(), "") << c.url;
            continue;
        }
        // One Poll instead of Await, so a refusal that took longer would fail the test.
        client.Poll();
        ASSERT_TRUE(r->isDone()) << c.url << ": finished by the first Poll, never handed to curl";
        EXPECT_NE(r->error().find("is a placeholder host"), std::string::npos) << c.url << ": " << r->error();
    }
    EXPECT_EQ(client.pending(), 0u);
    int lines = 0;
    // Each matching line adds 1. Five addresses are refused, so a line per refusal would give 5.
    for (const LogLine& l : Log::Drain()) lines += l.text.find("placeholder") != std::string::npos;
    EXPECT_EQ(lines, 1) << "one line for the run, naming where real hosts go";
}

TEST_F(HttpClientTest, PicturesAreCheckedAndDecodedOffTheMainThread) {
    HttpClient client;
    auto png = testpics::Png(32, 16);
    server_.Put("/ok.bin", std::string(png.begin(), png.end()));  // the name says nothing
    // The expected error quotes these dimensions, so the refusal has to come from the claimed
    // size.
    auto huge = testpics::PngClaiming(100000, 100000);
    server_.Put("/huge.png", std::string(huge.begin(), huge.end()));
    server_.Put("/text.png", "<html>not a picture</html>");
    auto ok = client.Get(server_.Url("/ok.bin"), HttpKind::Picture);
    auto refusedSize = client.Get(server_.Url("/huge.png"), HttpKind::Picture);
    auto refusedKind = client.Get(server_.Url("/text.png"), HttpKind::Picture);
    // 4194305 bytes, one over the picture cap, which is separate from the 1048576 for documents.
    // The fault must be set before the Get that is to meet it.
    server_.SetFault("/big.png", {K::Oversize, 0, (4u << 20) + 1});
    auto refusedCap = client.Get(server_.Url("/big.png"), HttpKind::Picture);
    // All four requests are started before the first wait. Polling for one drives the shared
    // client, so later ones may already be done when their turn comes.
    for (auto& r : {ok, refusedSize, refusedKind, refusedCap}) Await(client, r);
    EXPECT_EQ(ok->error(), "");
    EXPECT_EQ(ok->picture().width, 32);
    EXPECT_EQ(ok->picture().height, 16);
    EXPECT_NE(refusedSize->error().find("100000 x 100000"), std::string::npos) << refusedSize->error();
    EXPECT_NE(refusedKind->error().find("not a PNG or JPEG"), std::string::npos) << refusedKind->error();
    EXPECT_NE(refusedCap->error().find("picture body passed its cap of 4194304"), std::string::npos) << refusedCap->error();
}

TEST_F(HttpClientTest, StoppingTheClientEndsWhatIsInFlight) {
    server_.SetFault("/slow.xml", {K::Hang});
    // Declared outside the block so that the request can still be read after its client is gone.
    std::shared_ptr<HttpRequest> r;
    {
        HttpClient client;
        r = client.Get(server_.Url("/slow.xml"), HttpKind::Document);
        // Gives the transfer time to get under way. The test never polls, and the server hangs on
        // this path, so what ends the request is the client's destruction at the end of the block.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(r->isDone());
    EXPECT_NE(r->error().find("aborted"), std::string::npos) << r->error();
}

}  // namespace
}  // namespace zs
