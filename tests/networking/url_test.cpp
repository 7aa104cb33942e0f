/*
 * Checks reading absolute URLs, building them from parts, and request header fields. Reading
 * yields a lower-case scheme, the host, an optional port, a decoded path and a query, and refuses
 * text that is no absolute URL. Building percent-encodes path and query, keeps dot segments and
 * slashes, and gives no URL for parts that cannot form one. Under AddressSanitizer, a child
 * process checks that a URL built on a thread that exits without its destructors leaves no leak.
 * Header names match without regard to case.
 */
#include "platform/net/url.h"

#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "platform/net/url_components.h"
#include "platform/net/url_request.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Defined only under AddressSanitizer, detected through clang's __has_feature or GCC's
// __SANITIZE_ADDRESS__; the leak test and its headers depend on it.
#define TALVEX_TEST_LEAK_CHECKS 1
#endif
#elif defined(__SANITIZE_ADDRESS__)
#define TALVEX_TEST_LEAK_CHECKS 1
#endif
#ifdef TALVEX_TEST_LEAK_CHECKS
#include <openssl/crypto.h>
#include <sanitizer/lsan_interface.h>
#endif

namespace platform::net {
namespace {

TEST(URLTest, ReadsThePartsOfAnAbsoluteURL) {
  // The upper-case scheme comes back lower case, and the item "b" without '=' stays in the query
  // as written.
  auto url = URL::fromString("HTTP://127.0.0.1:4800/api/v1/onboarding/GetStepsConfiguration?a=1&b");
  ASSERT_TRUE(url);
  EXPECT_EQ(url->scheme(), "http");
  EXPECT_EQ(url->host(), "127.0.0.1");
  EXPECT_EQ(url->port(), 4800);
  EXPECT_EQ(url->path(), "/api/v1/onboarding/GetStepsConfiguration");
  EXPECT_EQ(url->query(), "a=1&b");
  EXPECT_EQ(url->lastPathComponent(), "GetStepsConfiguration");

  // With no port in the text, port() is nullopt rather than a scheme default, and a path of "/"
  // alone is its own last component.
  auto bare = URL::fromString("https://gateway.example/");
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->port(), std::nullopt);
  EXPECT_EQ(bare->query(), std::nullopt);
  EXPECT_EQ(bare->lastPathComponent(), "/");
  // A trailing slash is passed over and "%20" decoded, so "/a/b%20c/" gives "b c".
  EXPECT_EQ(URL::fromString("http://h/a/b%20c/")->lastPathComponent(), "b c");
}

TEST(URLTest, RefusesTextThatIsNoAbsoluteURL) {
  for (const char* text :
       {"", "not a url", "/relative/path", "http://", "http://h/a b", "http://h:99999/", "http://h/\r\nX: y"}) {
    EXPECT_FALSE(URL::fromString(text)) << text;
  }
}

URLComponents local(std::string path) {
  URLComponents c;
  c.scheme = "http";
  c.host = "127.0.0.1";
  c.port = 4800;
  c.path = std::move(path);
  return c;
}

TEST(URLComponentsTest, JoinsSchemeHostPortAndPath) {
  EXPECT_EQ(local("/api/v1/onboarding/Request/GetCurrentStep").url()->absoluteString(),
            "http://127.0.0.1:4800/api/v1/onboarding/Request/GetCurrentStep");

  URLComponents production;
  production.scheme = "https";
  production.host = "gateway.example";
  production.path = "/SecureOnBoarding/api/v1/x";
  EXPECT_EQ(production.url()->absoluteString(), "https://gateway.example/SecureOnBoarding/api/v1/x");
  // Without a port the text carries no ":port" and the built URL's port stays nullopt.
  EXPECT_EQ(production.url()->port(), std::nullopt);
}

TEST(URLComponentsTest, PercentEncodesThePathButKeepsItsSlashes) {
  // Space becomes %20, '%' becomes %25 and the two UTF-8 bytes of é become %c3%a9 in lower-case
  // hex, while each '/' stays; path() returns the decoded text.
  auto url = local("/api/v1/a b/100%/é").url();
  ASSERT_TRUE(url);
  EXPECT_EQ(url->absoluteString(), "http://127.0.0.1:4800/api/v1/a%20b/100%25/%c3%a9");
  EXPECT_EQ(url->path(), "/api/v1/a b/100%/é");
}

TEST(URLComponentsTest, DotSegmentsStayAsBuilt) {
  // Segments "." and ".." are neither removed nor resolved, neither when built nor when the built
  // text is read back.
  for (const char* path : {"/api/v1/x/../../etc", "/api/v1/./x", "/api/v1/x/.."}) {
    SCOPED_TRACE(path);
    auto built = local(path).url();
    ASSERT_TRUE(built);
    EXPECT_EQ(built->path(), path);
    EXPECT_EQ(built->absoluteString(), std::string("http://127.0.0.1:4800") + path);
    auto parsed = URL::fromString(built->absoluteString());
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->path(), path);
  }
}

TEST(URLComponentsTest, EncodesQueryNamesAndValuesSoTheyCannotSplit) {
  struct Case {
    std::optional<std::vector<URLQueryItem>> items;
    std::optional<std::string> query;
  };
  // No items and an empty list both give no query; a missing value gives a bare name, an empty one
  // "id="; '&', '=', '+', ' ' and '#' are encoded so "a&b=c+d e#f" stays one value.
  const Case cases[] = {
      {std::nullopt, std::nullopt},
      {std::vector<URLQueryItem>{}, std::nullopt},
      {std::vector<URLQueryItem>{{"updateStep", "3"}}, "updateStep=3"},
      {std::vector<URLQueryItem>{{"flag", std::nullopt}}, "flag"},
      {std::vector<URLQueryItem>{{"id", ""}}, "id="},
      {std::vector<URLQueryItem>{{"q", "a&b=c+d e#f"}}, "q=a%26b%3dc%2bd%20e%23f"},
      {std::vector<URLQueryItem>{{"na me", "é"}, {"x", "1"}}, "na%20me=%c3%a9&x=1"},
  };
  for (const auto& c : cases) {
    auto components = local("/p");
    components.queryItems = c.items;
    auto url = components.url();
    ASSERT_TRUE(url);
    EXPECT_EQ(url->query(), c.query) << url->absoluteString();
    // A '?' appears in the text exactly when a query is expected.
    EXPECT_EQ(url->absoluteString().find('?') != std::string::npos, c.query.has_value());
  }
}

TEST(URLComponentsTest, PartsBuiltAgainGiveTheirOwnURLEachTime) {
  // Sets of parts that differ only in where one part ends and the next begins, or in a missing
  // versus an empty value, built one after another and again.
  auto withItems = [](std::vector<URLQueryItem> items) {
    auto c = local("/p");
    c.queryItems = std::move(items);
    return c;
  };
  // "ab=c" and "a=bc" differ only in where '=' falls, and "flag" against "flag=" only in a missing
  // versus an empty value.
  const std::pair<URLComponents, std::string> cases[] = {
      {withItems({{"ab", "c"}}), "http://127.0.0.1:4800/p?ab=c"},
      {withItems({{"a", "bc"}}), "http://127.0.0.1:4800/p?a=bc"},
      {withItems({{"a", std::nullopt}, {"bc", std::nullopt}}), "http://127.0.0.1:4800/p?a&bc"},
      {withItems({{"flag", std::nullopt}}), "http://127.0.0.1:4800/p?flag"},
      {withItems({{"flag", ""}}), "http://127.0.0.1:4800/p?flag="},
      {local("/p"), "http://127.0.0.1:4800/p"},
  };
  // Two rounds: each set must give the same text again after the others were built in between.
  for (int round = 0; round < 2; ++round) {
    for (const auto& [components, expected] : cases) {
      auto url = components.url();
      ASSERT_TRUE(url) << expected;
      EXPECT_EQ(url->absoluteString(), expected);
    }
  }
  auto noPort = local("/p");
  noPort.port.reset();
  EXPECT_EQ(noPort.url()->absoluteString(), "http://127.0.0.1/p");
}

TEST(URLComponentsTest, GivesNoURLForPartsThatFormNone) {
  auto noScheme = local("/p");
  noScheme.scheme.reset();
  auto noHost = local("/p");
  noHost.host.reset();
  auto badHost = local("/p");
  badHost.host = "bad host/";
  auto relativePath = local("p");
  auto portTooLarge = local("/p");
  portTooLarge.port = 70000;
  auto portZero = local("/p");
  portZero.port = 0;
  // A host with a space and slash, a path without a leading '/', and a port of 0 or above 65535
  // each give no URL.
  for (const auto& c : {noScheme, noHost, badHost, relativePath, portTooLarge, portZero}) {
    EXPECT_FALSE(c.url());
  }
}

#ifdef TALVEX_TEST_LEAK_CHECKS
// A URL session's worker thread builds URLs too (a request sent from a reply handler), and lives
// to the end of the process. The leak check at exit does not always see into such a thread's
// storage: what the thread built must stay reachable from elsewhere. Here the building thread
// vanishes without its thread-local destructors, which hides its storage from the check for sure.
void* buildOnAThreadThatVanishes(void* id) {
  (void)local("/SecureOnBoarding/api/v1/update/UpdateRequest/GetUpdateVerificationMethod").url();
  // Called before the raw exit, because no thread-exit handler that would free this state ever
  // runs.
  OPENSSL_thread_stop();  // the crypto library's per-thread state would go unseen with the thread as well
  // The id is stored last, so the waiting loop starts checking only once building and cleanup are
  // done.
  static_cast<std::atomic<pid_t>*>(id)->store(::gettid());
  ::syscall(SYS_exit, 0);
  // Never reached: the SYS_exit call ends only this thread, skipping thread-local destructors and
  // pthread cleanup.
  return nullptr;
}

// Returns 2 when the thread cannot be created, otherwise the leak checker's result, which is
// nonzero when leaks are found.
int leaksAfterAThreadBuiltAURLAndVanished() {
  std::atomic<pid_t> id{0};
  pthread_t thread;
  if (pthread_create(&thread, nullptr, &buildOnAThreadThatVanishes, &id) != 0) return 2;
  // Gone once the kernel no longer knows the thread.
  while (id.load() == 0 || ::tgkill(::getpid(), id.load(), 0) == 0) ::sched_yield();
  // Reached only once the id is set and tgkill with signal 0 fails, meaning the kernel no longer
  // knows the thread.
  return __lsan_do_recoverable_leak_check();
}

TEST(URLComponentsTest, AURLBuiltOnAWorkerThreadIsNotHeldByThatThreadAlone) {
  // The check runs in a child process, and _Exit turns its result straight into the exit code
  // without exit handlers, so only 0 passes.
  EXPECT_EXIT(std::_Exit(leaksAfterAThreadBuiltAURLAndVanished()), ::testing::ExitedWithCode(0), "");
}
#endif

TEST(URLRequestTest, HeaderFieldsIgnoreCaseAndReplaceEachOther) {
  // A new request uses GET and a timeout of 60.
  URLRequest request(*URL::fromString("http://h/"));
  EXPECT_EQ(request.httpMethod, "GET");
  EXPECT_EQ(request.timeoutInterval, 60.0);
  request.setValue("Bearer a", "Authorization");
  // A name differing only in case replaces the value: one entry remains, readable under any
  // casing, and its key keeps the first spelling.
  request.setValue("Bearer b", "authorization");
  EXPECT_EQ(request.allHTTPHeaderFields.size(), 1u);
  EXPECT_EQ(request.value("AUTHORIZATION"), "Bearer b");
  EXPECT_EQ(request.allHTTPHeaderFields.begin()->first, "Authorization");
  EXPECT_EQ(request.value("Accept-Language"), std::nullopt);
}

}  // namespace
}  // namespace platform::net
