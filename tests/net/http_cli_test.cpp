#include "net/http_cli.h"

#include <gtest/gtest.h>

#include <future>

#include "support/loopback_server.h"

namespace purselog {
namespace {

using testing::LoopbackServer;
using Answer = LoopbackServer::Answer;

constexpr std::string_view kFixedHeaders =
    "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*\r\n"
    "User-Agent: Mozilla/3.0 (compatible)\r\n";

struct Fetched {
  std::string body;
  int status = 0;
  std::string reason;
  int failure = 0;  // the number of the failure; 0: Get returned normally
};

Fetched Fetch(THttpCli& client) {
  Fetched fetched;
  client.set_sink([&fetched](std::string_view bytes) { fetched.body.append(bytes); });
  try {
    client.Get();
  } catch (const EHttpException& failure) {
    fetched.failure = failure.number();
    EXPECT_EQ(client.ReasonPhrase(), failure.what());
  }
  fetched.status = client.StatusCode();
  fetched.reason = client.ReasonPhrase();
  EXPECT_EQ(client.State(), HttpState::kReady);
  return fetched;
}

// "{url}" stands for the server's "http://127.0.0.1:<port>", "{port}" for its port.
std::string Expand(std::string text, const LoopbackServer& server) {
  for (const auto& [name, value] :
       {std::pair<std::string, std::string>{"{url}", server.Url()},
        std::pair<std::string, std::string>{"{port}", std::to_string(server.port())}}) {
    for (std::size_t at; (at = text.find(name)) != std::string::npos;) {
      text.replace(at, name.size(), value);
    }
  }
  return text;
}

std::string FirstLine(const std::string& request) {
  return request.substr(0, request.find("\r\n"));
}

struct ExchangeCase {
  const char* name;
  std::string url;
  std::string proxy;
  std::string proxy_port;
  std::vector<std::string> answers;
  std::vector<std::string> request_lines;  // the first line of every request the server read
  std::string body;
  int status = 0;
  std::string reason;
  int failure = 0;
};

void PrintTo(const ExchangeCase& c, std::ostream* out) { *out << c.name; }

class Exchange : public ::testing::TestWithParam<ExchangeCase> {};

TEST_P(Exchange, SendsAndReceives) {
  const ExchangeCase& c = GetParam();
  // Answers are expanded once the port is known.
  std::vector<std::string> texts = c.answers;
  LoopbackServer server([&texts](const std::string&, int number) {
    return Answer{texts[std::min<std::size_t>(static_cast<std::size_t>(number), texts.size() - 1)]};
  });
  for (std::string& text : texts) text = Expand(text, server);
  THttpCli client;
  client.settings().url = Expand(c.url, server);
  client.settings().proxy = Expand(c.proxy, server);
  client.settings().proxy_port = Expand(c.proxy_port, server);
  const Fetched fetched = Fetch(client);
  EXPECT_EQ(fetched.failure, c.failure);
  EXPECT_EQ(fetched.status, c.failure != 0 ? c.failure : c.status);
  EXPECT_EQ(fetched.reason, c.reason);
  EXPECT_EQ(fetched.body, c.body);
  std::vector<std::string> lines;
  for (const std::string& request : server.Requests()) lines.push_back(FirstLine(request));
  EXPECT_EQ(lines, c.request_lines);
}

std::string LongHeaderLine() { return "X-Long: " + std::string(70'000, 'a') + "\r\n"; }

std::string ManyHeaderLines() {
  std::string lines;
  for (int i = 0; i < 1100; ++i) lines += "X-Line: " + std::string(1000, 'b') + "\r\n";
  return lines;
}

std::vector<std::string> RedirectLoopLines() {
  std::vector<std::string> lines = {"GET / HTTP/1.0"};
  lines.insert(lines.end(), kMaxRedirections, "GET /again HTTP/1.0");
  return lines;
}

using Lines = std::vector<std::string>;

// A case that ends normally with `body`, status and reason.
ExchangeCase Ok(const char* name, std::string url, Lines answers, Lines request_lines,
                std::string body, int status = 200, std::string proxy = "",
                std::string proxy_port = "") {
  return {name,
          std::move(url),
          std::move(proxy),
          std::move(proxy_port),
          std::move(answers),
          std::move(request_lines),
          std::move(body),
          status,
          status == 200 ? "OK" : ""};
}

// A case that fails with `number` and `reason`, with nothing in the sink.
ExchangeCase Failing(const char* name, std::string url, Lines answers, Lines request_lines,
                     int number, std::string reason, std::string proxy = "") {
  return {name,
          std::move(url),
          std::move(proxy),
          "",
          std::move(answers),
          std::move(request_lines),
          "",
          0,
          std::move(reason),
          number};
}

const char* const kOk = "HTTP/1.0 200 OK\r\n\r\n";

INSTANTIATE_TEST_SUITE_P(
    HttpCli, Exchange,
    ::testing::Values(
        Ok("NoPathAsksForTheRoot", "{url}", {"HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nabcdef"},
           {"GET / HTTP/1.0"}, "abcdef"),
        Ok("QueryEndsTheHostPart", "{url}?id=a", {"HTTP/1.1 200 OK\r\n\r\n"},
           {"GET /?id=a HTTP/1.0"}, ""),
        Ok("BareUrlThroughProxyWithProxyPort", "http://purselog.invalid",
           {std::string(kOk) + "via proxy"}, {"GET http://purselog.invalid HTTP/1.0"}, "via proxy",
           200, "127.0.0.1", "{port}"),
        Ok("ProxyNamingItsPortOverridesProxyPort", "http://purselog.invalid:8080/a?b=c", {kOk},
           {"GET http://purselog.invalid:8080/a?b=c HTTP/1.0"}, "", 200, "127.0.0.1:{port}", "1"),
        Ok("RedirectRelativeToTheCurrentPath", "{url}/money/purselog.cgi?x=1",
           {"HTTP/1.0 302 Found\r\nLocation: next.cgi?y=2\r\n\r\nmoved",
            std::string(kOk) + "final"},
           {"GET /money/purselog.cgi?x=1 HTTP/1.0", "GET /money/next.cgi?y=2 HTTP/1.0"}, "final"),
        Ok("RedirectToAFullUrl", "{url}/a",
           {"HTTP/1.0 302 Found\r\nlocation:   {url}/b\r\n\r\nmoved", std::string(kOk) + "final"},
           {"GET /a HTTP/1.0", "GET /b HTTP/1.0"}, "final"),
        Failing("NotFoundFailsWithItsReason", "{url}/x",
                {"HTTP/1.0 404 Not Found\r\nLocation: /y\r\n\r\nmissing"}, {"GET /x HTTP/1.0"}, 404,
                "Not Found"),
        Ok("NoStatusLineIsAllBody", "{url}",
           {"20240115,a,b,800,\r\nLocation: /z\r\nmemo 10:30\r\n"}, {"GET / HTTP/1.0"},
           "20240115,a,b,800,\r\nLocation: /z\r\nmemo 10:30\r\n", 0),
        Ok("HtmlStartsTheBody", "{url}", {"HTTP/1.0 200 OK\r\nServer: x\r\n<HTML><body>\r\nrest"},
           {"GET / HTTP/1.0"}, "<HTML><body>\r\nrest"),
        Ok("ClosedWithoutAnswer", "{url}", {""}, {"GET / HTTP/1.0"}, "", 0),
        Failing("TooManyRedirections", "{url}", {"HTTP/1.0 302 Found\r\nLocation: /again\r\n\r\n"},
                RedirectLoopLines(), 404, "too many redirections"),
        Failing("HeaderLineTooLong", "{url}",
                {"HTTP/1.0 200 OK\r\n" + LongHeaderLine() + "\r\nbody"}, {"GET / HTTP/1.0"}, 404,
                "header line longer than 64 KiB"),
        Failing("HeaderTooLarge", "{url}", {"HTTP/1.0 200 OK\r\n" + ManyHeaderLines() + "\r\nbody"},
                {"GET / HTTP/1.0"}, 404, "header larger than 1 MiB"),
        Failing("ControlByteInTheUrlIsRefused", "{url}/a\r\nX-Injected: 1", {kOk}, {}, 404,
                "invalid character in URL"),
        Failing("ControlByteInTheLocationIsRefused", "{url}/a",
                {"HTTP/1.0 302 Found\r\nLocation: /b\x01"
                 "c\r\n\r\n"},
                {"GET /a HTTP/1.0"}, 404, "invalid character in URL"),
        Ok("BlanksAndBytesBeyondAsciiInThePathAreEncoded", "{url}/a b/\x8e\x52?c d%20", {kOk},
           {"GET /a%20b/%8ER?c%20d%20 HTTP/1.0"}, ""),
        Failing("ProxyWithoutAnyPort", "http://purselog.invalid/", {kOk}, {}, 404,
                "no port given for the proxy", "127.0.0.1")),
    [](const ::testing::TestParamInfo<ExchangeCase>& param) { return param.param.name; });

// Also after a redirection to a full URL of the same host and port.
TEST(HttpCli, SendsTheExactRequestWithHostAloneAndBasicAuthorization) {
  std::string location;
  LoopbackServer server([&location](const std::string&, int number) {
    return Answer{number == 0 ? "HTTP/1.0 302 Found\r\nLocation: " + location + "\r\n\r\n"
                              : "HTTP/1.0 200 OK\r\n\r\n"};
  });
  location = server.Url("/q");
  THttpCli client;
  client.settings().url = "http://taro:secret@127.0.0.1:" + std::to_string(server.port()) + "/p";
  EXPECT_EQ(Fetch(client).failure, 0);
  ASSERT_EQ(server.Requests().size(), 2u);
  for (const char* path : {"/p", "/q"}) {
    EXPECT_EQ(server.Requests()[path[1] == 'p' ? 0 : 1],
              "GET " + std::string(path) + " HTTP/1.0\r\n" + std::string(kFixedHeaders) +
                  "Host: 127.0.0.1\r\n"
                  "Authorization: Basic dGFybzpzZWNyZXQ=\r\n\r\n");
  }
}

// A server that accepts and then says nothing: the wait ends after the idle time, also while
// the body arrives.
TEST(HttpCli, ASilentServerTimesOut) {
  for (const std::string answer : {"", "HTTP/1.0 200 OK\r\n\r\npart"}) {
    LoopbackServer server(std::vector<Answer>{{answer, true}});
    THttpCli client;
    client.settings().url = server.Url("/");
    client.settings().idle_timeout = std::chrono::milliseconds(300);
    const Fetched fetched = Fetch(client);
    EXPECT_EQ(fetched.failure, 404);
    EXPECT_EQ(fetched.reason, "Timed out: no byte for 0.3 seconds");
    EXPECT_EQ(fetched.body, answer.empty() ? "" : "part");
  }
  EXPECT_EQ(TimeoutText(kIdleTimeout), "Timed out: no byte for 60 seconds");
}

TEST(HttpCli, RefusedConnectionAndUnknownHostFail) {
  int port = 0;
  {
    LoopbackServer closed(std::vector<Answer>{{""}});
    port = closed.port();
  }
  THttpCli client;
  client.settings().url = "http://127.0.0.1:" + std::to_string(port) + "/";
  Fetched fetched = Fetch(client);
  EXPECT_EQ(fetched.failure, 404);
  EXPECT_EQ(fetched.reason, "Connection refused (Error #111)");

  client.set_resolver(
      [](const std::string&, const std::string&) { return std::vector<SocketAddress>{}; });
  client.settings().url = "http://purselog.invalid/";
  fetched = Fetch(client);
  EXPECT_EQ(fetched.failure, 404);
  EXPECT_EQ(fetched.reason, "can't resolve hostname to IP address");
}

// Abort from the pump, once the client has reached `state`.
struct AbortCase {
  const char* name;
  HttpState state;
  Answer answer;
  std::string body;  // what reached the sink before the abort
};

void PrintTo(const AbortCase& c, std::ostream* out) { *out << c.name; }

class AbortWhile : public ::testing::TestWithParam<AbortCase> {};

TEST_P(AbortWhile, EndsGetWithTheAbortFailure) {
  const AbortCase& c = GetParam();
  LoopbackServer server(std::vector<Answer>{c.answer});
  std::promise<void> release;
  THttpCli client;
  if (c.state == HttpState::kDnsLookup) {
    // A resolver that answers only when the test ends.
    client.set_resolver(
        [gate = release.get_future().share()](const std::string&, const std::string&) {
          gate.wait();
          return std::vector<SocketAddress>{};
        });
  }
  client.settings().url = server.Url("/");
  int pumps_in_state = 0;
  client.set_pump([&] {
    if (client.State() == c.state && ++pumps_in_state == 3) client.Abort();
  });
  const Fetched fetched = Fetch(client);
  release.set_value();
  EXPECT_EQ(pumps_in_state, 3);
  EXPECT_EQ(fetched.failure, 404);
  EXPECT_EQ(fetched.reason, "Connection aborted on request");
  EXPECT_EQ(fetched.body, c.body);
}

INSTANTIATE_TEST_SUITE_P(
    HttpCli, AbortWhile,
    ::testing::Values(AbortCase{"Resolving", HttpState::kDnsLookup, {""}, ""},
                      AbortCase{"WaitingForAnAnswer", HttpState::kWaitingHeader, {"", true}, ""},
                      AbortCase{"Receiving",
                                HttpState::kReceivingBody,
                                {"HTTP/1.0 200 OK\r\n\r\npartial", true},
                                "partial"}),
    [](const ::testing::TestParamInfo<AbortCase>& param) { return param.param.name; });

TEST(HttpCli, SecondGetWhileBusyFailsAndTheFirstGoesOn) {
  LoopbackServer server(std::vector<Answer>{{"HTTP/1.0 200 OK\r\n\r\ndone"}});
  THttpCli client;
  client.settings().url = server.Url("/");
  std::string nested;
  client.set_pump([&] {
    if (!nested.empty()) return;
    try {
      client.Get();
      nested = "returned";
    } catch (const EHttpException& failure) {
      nested = std::to_string(failure.number()) + " " + failure.what();
    }
  });
  const Fetched fetched = Fetch(client);
  EXPECT_EQ(nested, "1 HTTP component is busy");
  EXPECT_EQ(fetched.failure, 0);
  EXPECT_EQ(fetched.body, "done");
}

// The reader without a socket: however the answer is cut, the outcome is the same; a header line
// of exactly the limit passes even when a piece ends just after its CR.
TEST(HttpResponseReader, GivesTheSameOutcomeHoweverTheAnswerIsCut) {
  const HttpAnswerLimits limits{15, 64};
  const std::string answer = "HTTP/1.0 200 OK\r\nX: 123456789012\r\n\r\nbody";  // lines of 15 bytes
  for (std::size_t cut = 0; cut <= answer.size(); ++cut) {
    std::string body;
    HttpResponseReader reader([&body](std::string_view bytes) { body.append(bytes); }, limits);
    EXPECT_FALSE(reader.Feed(std::string_view(answer).substr(0, cut)));
    EXPECT_FALSE(reader.Feed(std::string_view(answer).substr(cut)));
    reader.Finish();
    EXPECT_EQ(body, "body") << cut;
    EXPECT_EQ(reader.status_code(), 200);
  }
  HttpResponseReader longer(nullptr, limits);
  EXPECT_THROW(longer.Feed("HTTP/1.0 200 OK\r\nX: 1234567890123\r"), EHttpException);
  // A body beyond its limit is refused before the bytes past the limit reach the sink.
  std::string body;
  HttpResponseReader limited([&body](std::string_view bytes) { body.append(bytes); },
                             {15, 64, 4, "too large"});
  EXPECT_FALSE(limited.Feed("HTTP/1.0 200 OK\r\n\r\nabc"));
  EXPECT_THROW(limited.Feed("de"), EHttpException);
  EXPECT_EQ(body, "abc");
}

TEST(HttpUrl, PartsRedirectionTargetsAndBase64) {
  const HttpUrl url = ParseHttpUrl("ftp://u:p:q@h@[::1]:8080?c#d");
  EXPECT_EQ(url.scheme + "|" + url.user + "|" + url.password + "|" + url.host + "|" + url.port +
                "|" + url.path,
            "ftp|u|p:q@h|[::1]|8080|/?c#d");
  EXPECT_EQ(ParseHttpUrl("/only/a/path").host, "");

  const HttpUrl current = ParseHttpUrl("http://a:pw@old:8080/money/purselog.cgi?x=1");
  const auto target = [&current](std::string_view location) {
    const HttpUrl next = RedirectTarget(current, location);
    return next.user + "@" + next.host + ":" + next.port + next.path;
  };
  EXPECT_EQ(target("http://new/x"), "@new:/x");            // no port named: 80, and no credentials
  EXPECT_EQ(target("http://OLD:8080/x"), "a@OLD:8080/x");  // the same host and port
  EXPECT_EQ(target("http://old/x"), "@old:/x");            // another port
  EXPECT_EQ(target("//new:81/x"), "@new:81/x");
  EXPECT_EQ(target("/abs?q"), "a@old:8080/abs?q");
  EXPECT_EQ(target("next.cgi"), "a@old:8080/money/next.cgi");
  EXPECT_EQ(target("?y=2"), "a@old:8080/money/purselog.cgi?y=2");

  EXPECT_EQ(Base64Encode("f") + Base64Encode("fo") + Base64Encode("foo") + Base64Encode("\xff\xfe"),
            "Zg==Zm8=Zm9v//4=");
}

}  // namespace
}  // namespace purselog
