/*
 * Sends real requests through HttpClient to a local development server and checks how outcomes are
 * reported: result kind, status, body, error text and whether the server was reachable. Run turns
 * the asynchronous call into a blocking one by alternating between waiting for the transfer and
 * running a frame. Host settings belong to the class rather than to one client object, so the test
 * that changes them puts them back when it ends.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/net/HttpClient.h"
#include "support/DevServerFixture.h"
#include "support/EngineFixture.h"

namespace {

using engine::net::HttpClient;
using engine::net::HttpHostSettings;
using engine::net::HttpRequest;
using engine::net::HttpResponse;
using engine::net::HttpResult;

class HttpClientTest : public support::EngineTest {
 protected:
  // Completion is delivered by a frame, so waiting for the transfer alone would not finish the
  // task. The loop ends after 600 rounds at the latest, each waiting up to 2000 ms. The check
  // after it is an EXPECT because ASSERT macros can't be used in a function that returns a value.
  HttpResponse Run(HttpRequest request) {
    engine::Task<HttpResponse> task = HttpClient::Current().SendAsync(std::move(request));
    for (int i = 0; i < 600 && !task.IsCompleted(); ++i) {
      HttpClient::Current().WaitForTransferEnd(std::chrono::milliseconds(2000));
      RunFrame();
    }
    EXPECT_TRUE(task.IsCompleted());
    return task.GetResult();
  }
};

TEST_F(HttpClientTest, OnlyHttpsOrTheLoopbackPeerIsSent) {
  struct Case {
    const char* url;
    bool allowed;
  };
  const Case cases[] = {
      {"https://game.example/v1/x", true},       {"http://127.0.0.1:8080/x", true},
      {"http://game.example/v1/x", false},       {"http://localhost:8080/x", false},
      {"http://127.0.0.2/x", false},             {"ftp://127.0.0.1/x", false},
      {"file:///etc/passwd", false},             {"https://user:pw@game.example/", false},
      {"not a url", false},                      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::net::IsAllowedUrl(c.url), c.allowed) << c.url;

  HttpResponse refused = Run({.url = "http://example.com/x"});
  EXPECT_EQ(refused.result, HttpResult::Refused);
  // No server answered, so there is no HTTP status to give.
  EXPECT_EQ(refused.status, 0);
  EXPECT_TRUE(refused.unreachable);
}

TEST_F(HttpClientTest, ResponsesCompleteOnTheMainLoopWithStatusAndReason) {
  testsupport::DevServerFixture peer;
  // A 404 counts as a ProtocolError but keeps its status, reason and body, and the server counts
  // as reached.
  HttpResponse unknown = Run({.url = peer.BaseUrl() + "/no/such/path", .body = "{}"});
  EXPECT_EQ(unknown.result, HttpResult::ProtocolError);
  EXPECT_EQ(unknown.status, 404);
  EXPECT_EQ(unknown.statusMessage, "Not Found");
  EXPECT_FALSE(unknown.body.empty());

  // The same answer with a limit of 16 bytes: going over it fails the request and leaves the body
  // empty, not cut to 16 bytes.
  HttpResponse capped = Run({.url = peer.BaseUrl() + "/no/such/path", .body = "{}", .maxResponseBytes = 16});
  EXPECT_EQ(capped.result, HttpResult::DataProcessingError);
  EXPECT_TRUE(capped.body.empty());
  EXPECT_FALSE(unknown.unreachable || capped.unreachable);

  // A connection the server drops fails the transfer, but the server was there.
  peer.Server().AddFault("/no/such/path", devserver::Fault::DropBefore());
  HttpResponse dropped = Run({.url = peer.BaseUrl() + "/no/such/path", .body = "{}"});
  EXPECT_EQ(dropped.result, HttpResult::ConnectionError);
  EXPECT_FALSE(dropped.unreachable) << dropped.error;

  const int port = peer.Port();
  peer.Server().Stop();
  // Nothing listens on the port any more, so unlike the dropped connection above this one counts
  // as unreachable, though both are ConnectionError.
  HttpResponse down = Run({.url = "http://127.0.0.1:" + std::to_string(port) + "/x", .connectTimeoutSeconds = 2.0});
  EXPECT_EQ(down.result, HttpResult::ConnectionError);
  EXPECT_FALSE(down.error.empty());
  EXPECT_TRUE(down.unreachable) << down.error;
}

// A transfer takes its host's settings, else the wildcard host's, else the defaults; whatever
// they say, a plain-http transfer to the loopback peer still goes through.
TEST_F(HttpClientTest, HostSettingsFallBackToTheWildcardHost) {
  // Restores the shared settings from a destructor, so they are reset on whichever way the test is
  // left.
  struct Reset {
    ~Reset() { HttpClient::ResetHostSettings(); }
  } reset;
  auto h2 = [](std::string_view host) { return HttpClient::ResolveHostSettings(host).http2ConnectionSettings; };
  EXPECT_TRUE(h2("game.example").enableHttp2Connections);
  EXPECT_EQ(h2("game.example").maxIdleTimeSeconds, 0.0);

  auto& any = HttpClient::HostSettings(engine::net::ANY_HOST).http2ConnectionSettings;
  any.enableHttp2Connections = false;
  any.timeoutSeconds = 10.0;
  any.maxIdleTimeSeconds = 120.0;
  auto& own = HttpClient::HostSettings("Game.Example").http2ConnectionSettings;
  // Only the ping is set, yet the entry is used whole and not merged with the wildcard's:
  // "game.example" gets a timeout of 0.0, not 10.0.
  own.pingFrequencySeconds = 5.0;
  struct Case {
    const char* host;
    bool http2;
    double timeout;
    double ping;
  };
  const Case cases[] = {
      {"game.example", true, 0.0, 5.0},  // its own (host names ignore case)
      {"GAME.EXAMPLE", true, 0.0, 5.0},
      {"other.example", false, 10.0, 0.0},  // the wildcard's
      {"127.0.0.1", false, 10.0, 0.0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(h2(c.host).enableHttp2Connections, c.http2) << c.host;
    EXPECT_EQ(h2(c.host).timeoutSeconds, c.timeout) << c.host;
    EXPECT_EQ(h2(c.host).pingFrequencySeconds, c.ping) << c.host;
  }

  testsupport::DevServerFixture peer;
  // The 404 proves that the request reached the server. HTTP/2 is off here through the wildcard
  // entry and on below through the address's own entry.
  EXPECT_EQ(Run({.url = peer.BaseUrl() + "/no/such/path", .body = "{}"}).status, 404);
  HttpHostSettings& loopback = HttpClient::HostSettings("127.0.0.1");
  loopback.http2ConnectionSettings = {.enableHttp2Connections = true, .timeoutSeconds = 10.0,
                                      .pingFrequencySeconds = 15.0, .maxIdleTimeSeconds = 120.0};
  EXPECT_EQ(Run({.url = peer.BaseUrl() + "/no/such/path", .body = "{}"}).status, 404);
}

}  // namespace
