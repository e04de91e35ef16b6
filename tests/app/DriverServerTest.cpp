// The driver's TCP port: loopback only, the session token first, long lines cut off.

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>
#include <string>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/DriverServer.h"

namespace zs::test {
namespace {

// A blocking client; the server is polled from the same thread between its calls.
class Client {
public:
    // The kernel completes the handshake from the listen queue, so a blocking connect returns
    // before the server is first polled. The result is stored, not asserted, because one test
    // expects refusal.
    explicit Client(int port, in_addr_t host = htonl(INADDR_LOOPBACK)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<std::uint16_t>(port));
        a.sin_addr.s_addr = host;
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    }
    ~Client() { ::close(fd_); }
    /// Shuts the sending side, as `nc -N` does after its input.
    void HalfClose() { ::shutdown(fd_, SHUT_WR); }
    bool connected() const { return connected_; }
    // MSG_NOSIGNAL turns a write to a connection the server has closed into a failed assertion;
    // without it SIGPIPE would end the whole test program. The ASSERT leaves only this method, so
    // the calling test goes on.
    void Send(const std::string& s) { ASSERT_EQ(::send(fd_, s.data(), s.size(), MSG_NOSIGNAL), static_cast<ssize_t>(s.size())); }
    /// The next line, polling the server until it comes; empty when the server closed.
    std::string Line(DriverServer& server) {
        // The buffer is searched before the socket is read, since one read may bring several
        // lines: after "a\nb\n" arrives, this call returns "a" and the next returns "b" without
        // polling.
        for (int i = 0; i < 1000; ++i) {
            auto nl = buf_.find('\n');
            if (nl != std::string::npos) {
                std::string line = buf_.substr(0, nl);
                buf_.erase(0, nl + 1);
                return line;
            }
            server.Poll(10);
            char b[4096];
            // A blocking read here would hang: the server makes progress only when this same
            // thread polls it. With nothing to read, n is negative and the loop polls again.
            ssize_t n = ::recv(fd_, b, sizeof b, MSG_DONTWAIT);
            if (n == 0) return "";
            if (n > 0) buf_.append(b, static_cast<std::size_t>(n));
        }
        ADD_FAILURE() << "no line from the server";
        return "";
    }
    /// True once the server has closed this connection (after any pending line).
    bool Closed(DriverServer& server) {
        for (int i = 0; i < 1000; ++i) {
            server.Poll(10);
            char b[4096];
            ssize_t n = ::recv(fd_, b, sizeof b, MSG_DONTWAIT);
            // A reset also counts as closed, because closing a TCP socket that still holds unread
            // input can send a reset in place of an orderly end.
            if (n == 0 || (n < 0 && errno == ECONNRESET)) return true;
            if (n > 0) buf_.append(b, static_cast<std::size_t>(n));
        }
        return false;
    }

private:
    int fd_;
    bool connected_ = false;
    // Bytes received but not yet returned as lines. Closed() adds to it too, so a reply read while
    // waiting for the close is still there for a later Line().
    std::string buf_;
};

// Starts a server on a port picked by the system (port 0). Its handler echoes the line it was
// given, which shows exactly what the server passed on, and its line cap is 256 bytes.
class DriverServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(server.Start(0, error)) << error;
    }
    DriverServer server{[this](std::string_view line) {
        ++handled;
        return nlohmann::json{{"ok", true}, {"echo", std::string(line)}}.dump();
    }, 256};
    // Counts handler calls, so a test can tell a request that ran from one the server answered or
    // refused by itself.
    int handled = 0;
};

TEST_F(DriverServerTest, TheRightTokenOpensTheSession) {
    Client c(server.port());
    ASSERT_TRUE(c.connected());
    c.Send(R"({"id":1,"token":")" + server.token() + "\"}\n");
    // The whole object is compared: with no "echo" in it, this reply came from the server and not
    // from the handler, which is why the count below is 1 after two lines.
    EXPECT_EQ(nlohmann::json::parse(c.Line(server)), (nlohmann::json{{"id", 1}, {"ok", true}}));
    c.Send("{\"cmd\":\"status\"}\n");
    EXPECT_EQ(nlohmann::json::parse(c.Line(server))["echo"], R"({"cmd":"status"})");
    EXPECT_EQ(handled, 1);
}

TEST_F(DriverServerTest, TheTokenMayComeWithTheFirstRequest) {
    Client c(server.port());
    c.Send(R"({"cmd":"status","token":")" + server.token() + "\"}\n");
    EXPECT_EQ(nlohmann::json::parse(c.Line(server))["echo"], R"({"cmd":"status"})") << "the token is not passed on";
}

TEST_F(DriverServerTest, AWrongOrMissingTokenClosesTheConnection) {
    std::string wrong = server.token();
    // Changes only the last character, and always to a different one, so the wrong token keeps the
    // right length and differs at the very end.
    wrong.back() = wrong.back() == '0' ? '1' : '0';
    // The cases are a wrong last character, a request without a token, text that is not JSON, and
    // the right token with one character too many.
    for (const std::string& first : {R"({"token":")" + wrong + "\"}", std::string(R"({"cmd":"status"})"),
                                     std::string("hello"), R"({"token":")" + server.token() + "0\"}"}) {
        SCOPED_TRACE(first);
        Client c(server.port());
        // The second request travels in the same write, so it may already be buffered when the
        // token is refused; it must be dropped with the connection.
        c.Send(first + "\n" + R"({"cmd":"step","frames":1})" + "\n");
        auto reply = nlohmann::json::parse(c.Line(server));
        EXPECT_EQ(reply["ok"], false);
        EXPECT_TRUE(c.Closed(server));
    }
    EXPECT_EQ(handled, 0) << "nothing may run without the token";
}

TEST_F(DriverServerTest, AnOverlongLineClosesTheConnection) {
    Client c(server.port());
    c.Send(R"({"token":")" + server.token() + "\"}\n");
    // Takes the reply to the token off the stream, so that the next line read is the error.
    c.Line(server);
    c.Send(std::string(300, 'x'));  // no newline yet: already past the cap
    auto reply = nlohmann::json::parse(c.Line(server));
    EXPECT_EQ(reply["error"], "line longer than 256 bytes");
    EXPECT_TRUE(c.Closed(server));
    EXPECT_EQ(handled, 0);
}

TEST_F(DriverServerTest, ListensOnLoopbackOnly) {
    Client c(server.port());
    ASSERT_TRUE(c.connected());
    // Every other IPv4 address of this machine must refuse.
    ifaddrs* list = nullptr;
    ASSERT_EQ(::getifaddrs(&list), 0);
    int tried = 0;
    for (ifaddrs* i = list; i; i = i->ifa_next) {
        // An interface without an address has a null ifa_addr, so that is tested before the family
        // is read.
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET) continue;
        in_addr_t addr = reinterpret_cast<sockaddr_in*>(i->ifa_addr)->sin_addr.s_addr;
        if ((ntohl(addr) >> 24) == 127) continue;
        ++tried;
        Client other(server.port(), addr);
        EXPECT_FALSE(other.connected()) << "reachable on " << i->ifa_name;
    }
    ::freeifaddrs(list);
    if (tried == 0) GTEST_SKIP() << "no non-loopback IPv4 address to try";
}

// printf '...' | nc -N: the lines, then the client's side shut. Every line is answered.
TEST_F(DriverServerTest, AHalfClosedConnectionGetsItsReplies) {
    Client c(server.port());
    // The last request has no newline; the end of the input has to complete it.
    c.Send(R"({"id":1,"token":")" + server.token() + "\"}\n" + R"({"cmd":"a"})" "\n" R"({"cmd":"b"})" "\n" R"({"cmd":"c"})");
    c.HalfClose();
    EXPECT_EQ(nlohmann::json::parse(c.Line(server))["id"], 1);
    for (const char* echo : {R"({"cmd":"a"})", R"({"cmd":"b"})", R"({"cmd":"c"})"})
        EXPECT_EQ(nlohmann::json::parse(c.Line(server))["echo"], echo);
    EXPECT_TRUE(c.Closed(server));
}

// Without the token a connection is cheap to refuse: few at a time, a short time to send
// it, a short line.
TEST(DriverServerLimits, ConnectionsWithoutTheTokenAreCapped) {
    DriverServer::Limits limits;
    limits.tokenSeconds = 0.3;
    DriverServer server([](std::string_view) { return std::string(R"({"ok":true})"); },
                        DriverServer::kDefaultMaxLineBytes, limits);
    std::string error;
    ASSERT_TRUE(server.Start(0, error)) << error;
    std::vector<std::unique_ptr<Client>> idle;
    for (int i = 0; i < 8; ++i) {
        idle.push_back(std::make_unique<Client>(server.port()));
        // Polling after each connect lets the server take the connection in before the next one
        // arrives.
        server.Poll(10);
    }
    EXPECT_EQ(server.clientCount(), 8u);
    Client ninth(server.port());
    EXPECT_EQ(nlohmann::json::parse(ninth.Line(server))["error"], "too many connections without the session token");
    EXPECT_TRUE(ninth.Closed(server));

    Client big(server.port());  // refused too, until one of the eight goes
    big.Closed(server);
    // Destroying the client closes its socket; the polls below let the server notice and free the
    // place for the next connection.
    idle[0].reset();
    for (int i = 0; i < 5; ++i) server.Poll(10);
    Client longLine(server.port());
    longLine.Send(std::string(5000, 'x'));
    EXPECT_EQ(nlohmann::json::parse(longLine.Line(server))["error"], "the token line is longer than 4096 bytes");
    EXPECT_TRUE(longLine.Closed(server));

    // The others said nothing within the time.
    EXPECT_EQ(nlohmann::json::parse(idle[1]->Line(server))["error"], "no session token within 0.3 s");
    EXPECT_TRUE(idle[1]->Closed(server));
    for (int i = 0; i < 5; ++i) server.Poll(10);
    // The remaining idle clients still hold their sockets open, so a count of zero means the
    // server dropped them.
    EXPECT_EQ(server.clientCount(), 0u);
}

// A long step runs a slice per Poll (per drawn frame in the window): the game draws on,
// other clients are served, and the reply comes with the last frame.
TEST(DriverServerLimits, ALongStepRunsASlicePerPollWhileOthersAreServed) {
    long long frame = 0;
    DriverServer::Limits limits;
    limits.sliceMs = 0;  // one frame a Poll
    DriverServer server([&](std::string_view line) {
        nlohmann::json r = nlohmann::json::parse(line);
        // The handler adds whatever count it is given, so a step of 50 passed on whole would move
        // the frame by 50 in one Poll and fail the check in the loop below.
        if (r["cmd"] == "step") frame += r["frames"].get<long long>();
        nlohmann::json reply{{"ok", true}, {"frame", frame}};
        if (r.contains("id")) reply["id"] = r["id"];
        return reply.dump();
    }, DriverServer::kDefaultMaxLineBytes, limits);
    std::string error;
    ASSERT_TRUE(server.Start(0, error)) << error;
    Client a(server.port()), b(server.port());
    a.Send(R"({"token":")" + server.token() + "\"}\n");
    b.Send(R"({"token":")" + server.token() + "\"}\n");
    a.Line(server);
    b.Line(server);
    // Both requests go out together, so the status is already waiting while the step runs.
    a.Send(R"({"id":7,"cmd":"step","frames":50})" "\n" R"({"id":8,"cmd":"status"})" "\n");
    for (int i = 0; i < 50 && !server.stepping(); ++i) server.Poll(10);
    ASSERT_TRUE(server.stepping());
    long long before = frame;
    for (int polls = 0; server.stepping() && polls < 100; ++polls) {
        // Sent after ten polls, when about ten of the 50 frames have run, so the reply to b should
        // carry a frame well below 50.
        if (polls == 10) b.Send(R"({"id":"b","cmd":"status"})" "\n");
        server.Poll(0);
        EXPECT_LE(frame - before, 1) << "one slice a Poll";
        before = frame;
    }
    auto other = nlohmann::json::parse(b.Line(server));
    EXPECT_EQ(other["id"], "b");
    EXPECT_LT(other["frame"].get<long long>(), 50) << "served while the step ran";
    auto done = nlohmann::json::parse(a.Line(server));
    EXPECT_EQ(done["id"], 7);
    EXPECT_EQ(done["frame"], 50);
    EXPECT_EQ(nlohmann::json::parse(a.Line(server))["id"], 8) << "the next request waited for the step";
    // The slices add up to exactly the frames asked for, and the status request adds none.
    EXPECT_EQ(frame, 50);
}

TEST(DriverServerToken, ComparesWholeStrings) {
    EXPECT_TRUE(DriverServer::TokensEqual("abc123", "abc123"));
    EXPECT_FALSE(DriverServer::TokensEqual("abc123", "abc124"));
    // A token that is only the beginning of the other must not match.
    EXPECT_FALSE(DriverServer::TokensEqual("abc123", "abc12"));
    EXPECT_FALSE(DriverServer::TokensEqual("", "a"));
}

TEST(DriverServerToken, EachStartMakesANewLongToken) {
    DriverServer a([](std::string_view) { return std::string(); }), b([](std::string_view) { return std::string(); });
    std::string error;
    ASSERT_TRUE(a.Start(0, error) && b.Start(0, error)) << error;
    EXPECT_EQ(a.token().size(), 32u);
    EXPECT_NE(a.token(), b.token());
    EXPECT_NE(a.banner().find("127.0.0.1:" + std::to_string(a.port())), std::string::npos);
}

}  // namespace
}  // namespace zs::test
