/*
 * Drives the networking pipeline end to end against the fixture's scripted gateway. Each test
 * chooses routes with useScenario, builds a manager with makeManager for an environment,
 * subscribes with await on a queue, and compares the Outcome's delivered values or error. The
 * describe helper flattens each outcome into one string, so a whole expectation fits in one
 * string. Tests cover status mapping, encrypted envelopes, decoding into typed models, cold
 * publishers, cancellation, failures before sending, transport faults, size limits and the headers
 * sent on the wire. A last test checks that the factory picks plain adapters only for the local
 * environment.
 */
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "TalvexFramework/networking/api/internal/api_request_json.h"
#include "TalvexFramework/networking/cipher/encryption_helper.h"
#include "TalvexFramework/networking/errors/decoding_error.h"
#include "TalvexFramework/networking/factory/api_manager_factory.h"
#include "TalvexFramework/networking/records/internal/response_models_json.h"
#include "TalvexFramework/networking/startup/internal/splash_response_models_json.h"
#include "TalvexFramework/networking/startup/splash_request.h"
#include "pipeline_fixture.h"

namespace talvex {
namespace {

using platform::foundation::Data;
using testing::Outcome;
using testing::storeRecord;

// Gives the tests in this namespace the fixture's members, such as gateway_,
// sessionConfiguration_, useScenario and makeManager, under a shorter name.
class PipelineTest : public testing::PipelineTest {};
using testing::textOf;

// GET <path> with no body, carrying the token.
class PathRequest final : public RequestProtocol {
 public:
  explicit PathRequest(std::string path, RequestParameters parameters = std::monostate{})
      : path_(std::move(path)), parameters_(std::move(parameters)) {}
  std::string path() const override { return path_; }
  // The method follows from the parameters alone: std::monostate gives a body-less GET, while any
  // Parameters value makes a POST carrying that body, which tests use to feed bodies the adapters
  // must refuse.
  bool isPost() const override { return !std::holds_alternative<std::monostate>(parameters_); }
  RequestParameters parameters() const override { return parameters_; }

 private:
  std::string path_;
  RequestParameters parameters_;
};

// The casts are tried in order and the first match wins, so TalvexError sits last and is named
// only when no class listed before it matches; a null pointer gives "none" and any non-null error
// of none of these types gives "other".
std::string errorClass(const platform::ErrorPtr& error) {
  if (std::dynamic_pointer_cast<const AuthError>(error)) return "AuthError";
  if (std::dynamic_pointer_cast<const ServerError>(error)) return "ServerError";
  if (std::dynamic_pointer_cast<const InternalServerError>(error)) return "InternalServerError";
  if (std::dynamic_pointer_cast<const UnExpectedError>(error)) return "UnExpectedError";
  if (std::dynamic_pointer_cast<const ConnectionError>(error)) return "ConnectionError";
  if (std::dynamic_pointer_cast<const DecodingError>(error)) return "DecodingError";
  if (std::dynamic_pointer_cast<const TalvexError>(error)) return "TalvexError";
  return error ? "other" : "none";
}

// Only a TalvexError carries a message here; any other error, or null, yields an empty string.
std::string messageOf(const platform::ErrorPtr& error) {
  auto talvexError = std::dynamic_pointer_cast<const TalvexError>(error);
  return talvexError ? talvexError->message() : "";
}

// One row of the parameter table; reply is spliced verbatim as the value of route "/t" in the
// scenario JSON, so it must itself be a valid JSON object.
struct ReplyCase {
  std::string reply;     // the scenario's reply object
  std::string expected;  // the body delivered, or "!<class>:<message>"
};

// A delivered value wins over any error. Otherwise an AuthError whose message is "expired" renders
// as "!AuthError:expired", and a null error renders as "!none:" because errorClass gives "none"
// and messageOf gives an empty string.
std::string describe(const Outcome<Data>& outcome) {
  if (!outcome.values.empty()) return textOf(outcome.values.front());
  // Appended piece by piece: GCC 12 reports a false overflow for `"literal" + std::string`.
  return std::string("!").append(errorClass(outcome.error())).append(":").append(messageOf(outcome.error()));
}

// Parameterized over environment and reply case, so every reply rule runs against both the local
// manager and the staging manager.
class ReplyRulesTest : public PipelineTest,
                       public ::testing::WithParamInterface<std::tuple<InternalEnvironment, ReplyCase>> {};

TEST_P(ReplyRulesTest, StatusAndReplacementRules) {
  auto [environment, c] = GetParam();
  // Local runs store no environment record, while staging runs store the staging one.
  storeRecord(environment == InternalEnvironment::local ? std::nullopt
                                                        : std::optional<TalvexEnviroment>(TalvexEnviroment::staging));
  // The scenario turns off the gateway's token requirement, since every request here passes an
  // empty token, and maps "/t" to the case's reply.
  useScenario(R"({"requireToken": false, "routes": {"/t": )" + c.reply + "}}");
  auto manager = makeManager(environment);
  // Awaiting on the session's delegate queue lets the outcome record where delivery happened; the
  // checks that follow require delivery on that queue and at most one value, because a publisher
  // emits one body or fails.
  Outcome<Data> outcome = await(manager->requestData(PathRequest("/t"), ""), manager->urlSession()->delegateQueue());
  EXPECT_EQ(describe(outcome), c.expected) << c.reply;
  EXPECT_TRUE(outcome.deliveredOnSessionQueue);
  EXPECT_LE(outcome.values.size(), 1u);
}

// The same outcome in both environments: bodies are plain on one port and enveloped on the other.
INSTANTIATE_TEST_SUITE_P(
    BothEnvironments, ReplyRulesTest,
    ::testing::Combine(
        ::testing::Values(InternalEnvironment::local, InternalEnvironment::staging),
        ::testing::Values(
            ReplyCase{R"({"body": {"a": 1}})", R"({"a":1})"}, ReplyCase{R"({"body": {}})", "{}"},
            ReplyCase{R"({"status": 200})", R"({"success":"true"})"},
            ReplyCase{R"({"status": 201, "body": {"a": 1}})", R"({"success":"true"})"},
            ReplyCase{R"({"status": 204})", R"({"success":"true"})"}, ReplyCase{R"({"status": 202})", ""},
            ReplyCase{R"({"status": 202, "body": [1]})", "[1]"},
            ReplyCase{R"({"status": 404, "body": {"error": ["gone"]}})", "!UnExpectedError:unExpectedError"},
            ReplyCase{R"({"status": 401, "body": {"error": ["expired"], "message": "m"}})", "!AuthError:expired"},
            ReplyCase{R"({"status": 401, "raw": "<html>denied</html>"})", "!AuthError:authErrorMessage"},
            ReplyCase{R"({"status": 400, "body": {"message": "bad input"}})", "!ServerError:bad input"},
            ReplyCase{R"({"status": 400, "body": {}})", "!ServerError:generalErrorMessage"},
            ReplyCase{R"({"status": 422, "raw": "not json"})", "!ServerError:unExpectedError"},
            ReplyCase{R"({"status": 500, "body": {"error": ["x"]}})", "!InternalServerError:unExpectedError"},
            ReplyCase{R"({"status": 503, "raw": "busy"})", "!InternalServerError:unExpectedError"},
            ReplyCase{R"({"status": 304})", "!UnExpectedError:unExpectedError"},
            ReplyCase{R"({"drop": true})", "!ConnectionError:noConnection"},
            // An error body is kept up to the session's error maximum (64 KiB): past it, even past
            // the reply limit, the status still gives its own error, its text no longer decoding;
            // a message within it (enveloped too) shows whole.
            ReplyCase{R"({"status": 401, "raw": "x", "repeat": 20000000})", "!AuthError:authErrorMessage"},
            ReplyCase{R"({"status": 400, "body": {"message": ")" + std::string(70'000, 'm') + R"("}})",
                      "!ServerError:unExpectedError"},
            ReplyCase{R"({"status": 400, "body": {"message": ")" + std::string(40'000, 'm') + R"("}})",
                      "!ServerError:" + std::string(40'000, 'm')})));

// Staging replies arrive as an envelope whose "Data" member holds ciphertext. Every envelope that
// cannot be read fails as UnExpectedError: text that is not JSON, cut-off JSON, a body sealed
// under another key, or a body opening to non-UTF-8 bytes. A ciphertext of a JSON string literal
// opens to that string's contents.
TEST_F(PipelineTest, EncryptedRepliesThatDoNotOpenFailAsUnexpected) {
  storeRecord(TalvexEnviroment::staging);
  auto manager = makeManager(InternalEnvironment::staging);
  // Sealed under a different key, so opening it with the session's key must fail.
  auto foreign = *EncryptionHelper::encrypt(R"({"a":1})", EncryptionHelper::keyBytes("Another-Key-0016"));
  // The explicit length keeps all 4 bytes; the plaintext starts with bytes that are not valid
  // UTF-8.
  auto notUtf8 = *EncryptionHelper::encrypt(std::string("\xff\xfe{}", 4));
  // A JSON string literal whose text is itself JSON; the expected body is the inner object,
  // unwrapped.
  auto literal = *EncryptionHelper::encrypt(R"("{\"requestId\":\"7\"}")");
  struct Row {
    std::string raw;
    std::string expected;
  };
  for (const Row& row : {Row{"not an envelope", "!UnExpectedError:unExpectedError"},
                         Row{R"({"Data":"abc)", "!UnExpectedError:unExpectedError"},
                         Row{R"({"Data":")" + foreign + R"("})", "!UnExpectedError:unExpectedError"},
                         Row{R"({"Data":")" + notUtf8 + R"("})", "!UnExpectedError:unExpectedError"},
                         Row{R"({"Data":")" + literal + R"("})", R"({"requestId":"7"})"}}) {
    // row.raw is dumped through nlohmann::json so that its quotes and backslashes are escaped into
    // the scenario's raw string; each row installs its own scenario before its request on the same
    // manager.
    useScenario(R"({"requireToken": false, "routes": {"/t": {"raw": )" + nlohmann::json(row.raw).dump() + "}}}");
    Outcome<Data> outcome = await(manager->requestData(PathRequest("/t"), ""), manager->urlSession()->delegateQueue());
    EXPECT_EQ(describe(outcome), row.expected) << row.raw;
  }
}

// A 201 route's body is replaced by the success placeholder, as in the reply table. That
// placeholder satisfies EmptyResponseModel but not StringValueResponseModel, whose value must be
// text, and the empty 202 body cannot decode either. Such failures arrive as DecodingError on the
// session queue.
TEST_F(PipelineTest, RepliesDecodeIntoTheAskedTypeOrFailWithTheDecoderError) {
  useScenario(R"({"requireToken": false, "routes": {
      "/created": {"status": 201, "body": {"value": "dropped"}},
      "/record": {"body": {"value": "v"}},
      "/empty202": {"status": 202}}})");
  auto manager = makeManager(InternalEnvironment::local);
  auto queue = manager->urlSession()->delegateQueue();

  // EmptyResponseModel accepts the {"success":"true"} placeholder, so the publisher emits one
  // value and then finishes.
  auto ack = await(request<EmptyResponseModel>(*manager, PathRequest("/created"), ""), queue);
  EXPECT_EQ(ack.values.size(), 1u);
  EXPECT_TRUE(ack.completion->isFinished());

  auto value = await(request<StringValueResponseModel>(*manager, PathRequest("/record"), ""), queue);
  ASSERT_EQ(value.values.size(), 1u);
  EXPECT_EQ(value.values[0].value, "v");

  for (const char* path : {"/created", "/empty202"}) {
    auto failed = await(request<StringValueResponseModel>(*manager, PathRequest(path), ""), queue);
    EXPECT_TRUE(failed.values.empty());
    EXPECT_EQ(errorClass(failed.error()), "DecodingError") << path;
    EXPECT_TRUE(failed.deliveredOnSessionQueue);
  }
  // A list type fails on the placeholder object just as a single record does.
  auto list = await(request<std::vector<StringValueResponseModel>>(*manager, PathRequest("/created"), ""), queue);
  EXPECT_EQ(errorClass(list.error()), "DecodingError");
}

// requestData only builds a publisher: nothing reaches the gateway until it is subscribed, and
// each await subscribes anew, so two awaits send two requests.
TEST_F(PipelineTest, PublishersAreColdAndEachSubscriptionSendsOnce) {
  useScenario(R"({"requireToken": false, "routes": {"/t": {"body": {}}}})");
  auto manager = makeManager(InternalEnvironment::local);
  auto publisher = manager->requestData(PathRequest("/t"), "");
  EXPECT_TRUE(gateway_->requests().empty());
  await(publisher, manager->urlSession()->delegateQueue());
  await(publisher, manager->urlSession()->delegateQueue());
  EXPECT_EQ(gateway_->requests().size(), 2u);
}

// Releasing the cancellable before the reply arrives must suppress both the value handler and the
// completion handler; events counts both kinds, so any late delivery would show as non-zero.
TEST_F(PipelineTest, ACancelledSubscriptionDeliversNothing) {
  // The slow reply waits until the test is over, unless its client goes first.
  useScenario(R"({"requireToken": false, "routes": {"/slow": {"delayMs": 600000, "body": {}}, "/t": {"body": {}}}})");
  auto manager = makeManager(InternalEnvironment::local);
  // Atomic because any handler call would come from the session queue rather than the test thread.
  std::atomic<int> events{0};
  {
    // The cancellable lives only in this block, and the test relies on its destruction to cancel
    // the in-flight request.
    auto cancellable =
        manager->requestData(PathRequest("/slow"), "")
            .sink([&](const platform::reactive::Completion&) { ++events; }, [&](const Data&) { ++events; });
    // The request is in flight: the gateway has made its reply, which waits out its delay.
    ASSERT_TRUE(gateway_->waitFor([](const gateway::GatewayCounts& c) { return c.replies == 1; }, testing::kPatience));
  }  // released here
  // A later request on the same session queue completes while the released one stays silent.
  auto later = await(manager->requestData(PathRequest("/t"), ""), manager->urlSession()->delegateQueue());
  // Waiting for a later request on the same queue gives the released subscription time to deliver,
  // if it wrongly would, before events is checked.
  EXPECT_EQ(later.values.size(), 1u);
  EXPECT_EQ(events.load(), 0);
}

// Failures found while shaping the request never touch the network; they arrive on the subscribing
// thread during subscription, not on the session queue.
TEST_F(PipelineTest, FailuresBeforeSendingArriveSynchronouslyAndSendNothing) {
  auto manager = makeManager(InternalEnvironment::local);
  auto queue = manager->urlSession()->delegateQueue();
  // A text that is not valid UTF-8 has no JSON form, so the plain adapter refuses the body.
  auto unshapeable = await(manager->requestData(PathRequest("/t", Parameters{{"a", std::string("\xff")}}), ""), queue);
  EXPECT_EQ(describe(unshapeable), "!UnExpectedError:unExpectedError");
  EXPECT_TRUE(unshapeable.deliveredOnSubscribingThread);

  storeRecord(TalvexEnviroment::production);
  ServerHosts::setForTesting(ServerHosts{gateway_->bindAddress(), ""});  // no production host: no URL
  auto unbuildable = await(makeManager(InternalEnvironment::production)->requestData(PathRequest("/t"), ""), queue);
  EXPECT_EQ(describe(unbuildable), "!UnExpectedError:unExpectedError");
  EXPECT_TRUE(unbuildable.deliveredOnSubscribingThread);
  EXPECT_TRUE(gateway_->requests().empty());
}

// NaN has no JSON form, so staging's encrypting adapter refuses the body, nothing is sent, and the
// failure surfaces as UnExpectedError.
TEST_F(PipelineTest, ABodyThatCannotBeEncryptedIsNeverSent) {
  storeRecord(TalvexEnviroment::staging);
  auto manager = makeManager(InternalEnvironment::staging);
  auto outcome = await(manager->requestData(PathRequest("/t", Parameters{{"n", std::nan("")}}), ""),
                       manager->urlSession()->delegateQueue());
  EXPECT_EQ(describe(outcome), "!UnExpectedError:unExpectedError");
  EXPECT_TRUE(gateway_->requests().empty());
}

// A stall past the session time-out and a refused connection both map to ConnectionError with the
// message noConnection.
TEST_F(PipelineTest, TransportFaultsEndAsNoConnection) {
  auto queue = std::shared_ptr<platform::dispatch::DispatchQueue>();
  // A server that stalls past the session's time-out (its reply waits until the client goes).
  useScenario(R"({"requireToken": false, "routes": {"/stall": {"delayMs": 600000, "body": {}}}})");
  // The third argument is the session time-out in seconds: 0.3 here, far below the route's 600000
  // ms delay.
  auto impatient = makeManager(InternalEnvironment::local, 0.3);
  auto stalled = await(impatient->requestData(PathRequest("/stall"), ""), impatient->urlSession()->delegateQueue());
  EXPECT_EQ(describe(stalled), "!ConnectionError:noConnection");

  // Nothing listening on the address.
  ServerHosts::setForTesting(ServerHosts{"127.0.0.254", ""});
  auto manager = makeManager(InternalEnvironment::local);
  auto refused = await(manager->requestData(PathRequest("/t"), ""), manager->urlSession()->delegateQueue());
  EXPECT_EQ(describe(refused), "!ConnectionError:noConnection");
  // Unlike shaping failures, transport faults are delivered on the session queue.
  EXPECT_TRUE(refused.deliveredOnSessionQueue);
}

TEST_F(PipelineTest, LargeRepliesArriveWhole) {
#if defined(__SANITIZE_THREAD__)
  // ThreadSanitizer makes every byte touch ~10x dearer; the size itself is covered by the other builds.
  constexpr std::size_t kReplySize = 8 * 1024 * 1024;
#else
  // The {"value":""} wrapper adds 12 bytes to the 15 MiB string, which keeps the reply below the
  // limit; the 500 route sends the bare string to show a large error body still maps to
  // InternalServerError.
  constexpr std::size_t kReplySize = 15 * 1024 * 1024;  // just below the default limit of 16 MB
#endif
  std::string big(kReplySize, 'x');
  std::string reply = R"({"value":")" + big + R"("})";
  // Both bodies go in as raw strings dumped to JSON, so the gateway sends them as given rather
  // than building them from a body object.
  useScenario(R"({"requireToken": false, "routes": {"/big": {"raw": )" + nlohmann::json(reply).dump() +
              R"(}, "/bigerror": {"status": 500, "raw": )" + nlohmann::json(big).dump() + "}}}");
  auto manager = makeManager(InternalEnvironment::local);
  auto queue = manager->urlSession()->delegateQueue();
  auto outcome = await(request<StringValueResponseModel>(*manager, PathRequest("/big"), ""), queue, 300);
  ASSERT_EQ(outcome.values.size(), 1u);
  EXPECT_EQ(outcome.values[0].value.size(), big.size());
  EXPECT_EQ(describe(await(manager->requestData(PathRequest("/bigerror"), ""), queue, 300)),
            "!InternalServerError:unExpectedError");
}

TEST_F(PipelineTest, RepliesPastTheSessionsLimitFailAsUnexpected) {
  // Lowered before makeManager builds the session, so the manager's session uses it.
  sessionConfiguration_.maximumReplyLength = 1000;
  // The wrapper {"value":""} is 12 bytes, so 988 x's make exactly 1000 and fit, while 989 make
  // 1001; even the 400 reply past the limit then fails as UnExpectedError rather than ServerError.
  const std::string fits = R"({"value":")" + std::string(1000 - 12, 'x') + R"("})";
  const std::string tooLong = R"({"value":")" + std::string(1001 - 12, 'x') + R"("})";
  ASSERT_EQ(fits.size(), 1000u);
  useScenario(R"({"requireToken": false, "routes": {"/fits": {"raw": )" + nlohmann::json(fits).dump() +
              R"(}, "/long": {"raw": )" + nlohmann::json(tooLong).dump() +
              R"(}, "/longerror": {"status": 400, "raw": )" + nlohmann::json(tooLong).dump() + "}}}");
  auto manager = makeManager(InternalEnvironment::local);
  auto queue = manager->urlSession()->delegateQueue();
  auto fitting = await(request<StringValueResponseModel>(*manager, PathRequest("/fits"), ""), queue);
  ASSERT_EQ(fitting.values.size(), 1u);
  EXPECT_EQ(fitting.values[0].value.size(), 988u);
  for (const char* path : {"/long", "/longerror"}) {
    EXPECT_EQ(describe(await(manager->requestData(PathRequest(path), ""), queue)), "!UnExpectedError:unExpectedError")
        << path;
  }
}

// Three requests are recorded at the gateway and checked afterwards: a plain local LogPayload on
// port 4800, the same call through staging on 7400 under the /SecureOnBoarding prefix, and a
// multipart token request whose boundary comes from the supplied generator.
TEST_F(PipelineTest, HeadersAndBodiesOnTheWire) {
  auto local = makeManager(InternalEnvironment::local);
  auto ok = await(request<EmptyResponseModel>(*local, SplashRequest::logPayload("step 3"), ""),
                  local->urlSession()->delegateQueue());
  ASSERT_TRUE(ok.completion && ok.completion->isFinished()) << messageOf(ok.error());

  // The staging record stores Arabic, which the staging requests must carry as Accept-Language
  // "ar"; the earlier local request sent "en".
  storeRecord(TalvexEnviroment::staging, LocalizationEnum::ar);
  // The third argument fixes the multipart boundary, so the Content-Type header can be compared
  // exactly.
  auto staging = makeManager(InternalEnvironment::staging, 60.0, [] { return std::string("Boundary-TEST"); });
  await(request<EmptyResponseModel>(*staging, SplashRequest::logPayload("step 4"), ""),
        staging->urlSession()->delegateQueue());
  await(request<TokenResponseModel>(*staging,
                                    SplashRequest::generateSignContarctSessionToken({.tenantId = "t",
                                                                                     .tenantSecret = "s",
                                                                                     .applicantId = "a",
                                                                                     .signContractMode = "m",
                                                                                     .signContractApproach = "p",
                                                                                     .contractTemplateId = "9"}),
                                    ""),
        staging->urlSession()->delegateQueue());

  auto seen = gateway_->requests();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].method, "POST");
  EXPECT_EQ(seen[0].path, "/api/v1/Auth/LogPayload");
  EXPECT_EQ(seen[0].port, 4800);
  EXPECT_EQ(seen[0].body, R"({"payload":"step 3"})");
  // The empty value travels as "Authorization;"; the gateway's record cannot tell it from no header.
  EXPECT_EQ(seen[0].header("Authorization").value_or(""), "");
  EXPECT_EQ(seen[0].header("Accept-Language"), "en");
  EXPECT_EQ(seen[0].header("Content-Type"), "application/json");

  EXPECT_EQ(seen[1].path, "/SecureOnBoarding/api/v1/Auth/LogPayload");
  EXPECT_EQ(seen[1].port, 7400);
  // For the staging request the gateway marks the body readable, and its recorded body equals the
  // plain JSON the local request sent.
  EXPECT_TRUE(seen[1].bodyReadable);
  EXPECT_EQ(seen[1].body, R"({"payload":"step 4"})");
  EXPECT_EQ(seen[1].header("Accept-Language"), "ar");

  EXPECT_EQ(seen[2].path, "/SecureOnBoarding/api/v1/Auth/GenerateSignContractRequestSessionToken");
  // The token request has no Authorization header at all, unlike the log request's empty one; its
  // recorded body still parses as JSON holding TenantId.
  EXPECT_EQ(seen[2].header("Authorization"), std::nullopt);
  EXPECT_EQ(seen[2].header("Content-Type"), "multipart/form-data; boundary=Boundary-TEST");
  EXPECT_EQ(nlohmann::json::parse(seen[2].body)["TenantId"], "t");
}

// For each environment the factory yields a distinct manager with its own session, both time-outs
// at 60 seconds, plain request and response adapters only for local, and an encrypted response
// adapter otherwise.
TEST(APIManagerFactoryTest, PicksTheAdaptersOfTheEnvironment) {
  auto pinning = std::make_shared<PinningManager>();
  for (auto environment : {InternalEnvironment::local, InternalEnvironment::staging, InternalEnvironment::production}) {
    APIManagerFactory factory(environment, pinning);
    auto first = std::dynamic_pointer_cast<APIManager>(factory.makeAPIManager());
    auto second = std::dynamic_pointer_cast<APIManager>(factory.makeAPIManager());
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_NE(first->urlSession(), second->urlSession());
    EXPECT_EQ(first->urlSession()->configuration().timeoutIntervalForRequest, 60.0);
    EXPECT_EQ(first->urlSession()->configuration().timeoutIntervalForResource, 60.0);
    bool plain = environment == InternalEnvironment::local;
    EXPECT_EQ(dynamic_cast<const PlainRequestAdapter*>(first->requestAdapter().get()) != nullptr, plain);
    EXPECT_EQ(dynamic_cast<const PlainResponseAdapter*>(first->responseAdapter().get()) != nullptr, plain);
    EXPECT_EQ(dynamic_cast<const EncryptedResponseAdapter*>(first->responseAdapter().get()) != nullptr, !plain);
  }
}

}  // namespace
}  // namespace talvex
