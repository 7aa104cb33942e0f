/*
 * Tests for the access-token store and for `RequestManager`. `AccessTokenManager` returns its
 * cached token, otherwise the value in its defaults file, and caches only a non-empty read. A
 * forget-flow token overwrites the stored entry but leaves the session token in memory. The
 * standard defaults file must be private. Through the pipeline fixture's gateway, a token call
 * stores "Bearer " plus the issued token, and later requests carry it. Failed or empty token
 * answers leave the stored token as it was.
 */
#include <sys/stat.h>

#include <string>

#include <gtest/gtest.h>

#include "TalvexFramework/networking/api/internal/api_request_json.h"
#include "TalvexFramework/networking/records/internal/response_models_json.h"
#include "TalvexFramework/networking/startup/splash_request.h"
#include "TalvexFramework/networking/token/request_manager.h"
#include "pipeline_fixture.h"
#include "support/test_environment.h"

namespace talvex {
namespace {

using platform::foundation::UserDefaults;

// Only `accessToken` is set; the store itself adds the "Bearer " prefix, as the later expectations
// show.
APIToken tokenOf(std::string token) { return APIToken{.accessToken = std::move(token)}; }

class TokenStoreTest : public ::testing::Test {
 protected:
  // Each test starts without a stored token, and it uses its own defaults file, so it never
  // touches the standard file.
  void SetUp() override { defaults_.removeObject(kAccessTokenDefaultsKey); }
  UserDefaults defaults_{testing::appHome() / "token-store-test.json"};
};

TEST_F(TokenStoreTest, ReadsTheCacheThenTheDefaultsAndCachesWhatItFinds) {
  AccessTokenManager fresh(defaults_);
  EXPECT_EQ(fresh.getAccessToken(), "");
  defaults_.setString("Bearer earlier", kAccessTokenDefaultsKey);
  // The earlier empty read cached nothing, so this read goes to the defaults file again.
  EXPECT_EQ(fresh.getAccessToken(), "Bearer earlier");  // nothing was cached by the empty read
  defaults_.setString("Bearer later", kAccessTokenDefaultsKey);
  EXPECT_EQ(fresh.getAccessToken(), "Bearer earlier");  // cached now
}

// `saveForgetAccessToken` writes the step token to the defaults. `getAccessToken` and
// `getForgetFlowToken` both still return the session token held in memory.
TEST_F(TokenStoreTest, ForgetTokenReplacesTheStoredEntryButNotTheSessionToken) {
  AccessTokenManager store(defaults_);
  store.saveAccessToken(tokenOf("session"));
  EXPECT_EQ(defaults_.string(kAccessTokenDefaultsKey), "Bearer session");
  store.saveForgetAccessToken(tokenOf("step"));
  EXPECT_EQ(store.getAccessToken(), "Bearer session");
  EXPECT_EQ(store.getForgetFlowToken(), "Bearer session");
  EXPECT_EQ(defaults_.string(kAccessTokenDefaultsKey), "Bearer step");
}

// This test uses the standard defaults file and requires mode 0600 for the file and 0700 for its
// folder. Afterwards it removes the key, so no token is left there for other tests.
TEST(TokenFileTest, TheStandardDefaultsFileIsPrivate) {
  AccessTokenManager store;
  store.saveAccessToken(tokenOf("private"));
  struct stat file{};
  struct stat folder{};
  auto path = UserDefaults::standard().file();
  ASSERT_EQ(stat(path.c_str(), &file), 0);
  ASSERT_EQ(stat(path.parent_path().c_str(), &folder), 0);
  EXPECT_EQ(file.st_mode & 0777, 0600);
  EXPECT_EQ(folder.st_mode & 0777, 0700);
  UserDefaults::standard().removeObject(kAccessTokenDefaultsKey);
}

class RequestManagerTest : public testing::PipelineTest {
 protected:
  void SetUp() override {
    testing::PipelineTest::SetUp();
    defaults_.removeObject(kAccessTokenDefaultsKey);
    // The API manager targets the local environment served by the fixture's gateway. The token
    // store uses this fixture's own file, and the request manager shares both objects.
    api_ = makeManager(InternalEnvironment::local);
    store_ = std::make_shared<AccessTokenManager>(defaults_);
    manager_ = std::make_shared<RequestManager>(api_, store_);
  }
  template <typename T>
  testing::Outcome<T> run(const platform::reactive::AnyPublisher<T>& publisher) {
    // `await` is given the URL session's delegate queue along with the publisher.
    return await(publisher, api_->urlSession()->delegateQueue());
  }

  UserDefaults defaults_{testing::appHome() / "request-manager-test.json"};
  std::shared_ptr<APIManager> api_;
  std::shared_ptr<AccessTokenManager> store_;
  std::shared_ptr<RequestManager> manager_;
};

TEST_F(RequestManagerTest, TokenCallStoresTheBearerTokenThatLaterRequestsCarry) {
  auto token = run(manager_->generateToken(SplashRequest::generateOnboardingToken(
      {.tenantId = "t", .tenantSecret = "", .deviceId = "", .correlationId = ""})));
  // If the token call failed, the failure message prints the error's description.
  ASSERT_EQ(token.values.size(), 1u) << (token.error() ? token.error()->description() : "");
  ASSERT_EQ(gateway_->issuedTokens().size(), 1u);
  const std::string bearer = "Bearer " + gateway_->issuedTokens()[0];
  EXPECT_EQ(store_->getAccessToken(), bearer);
  EXPECT_EQ(defaults_.string(kAccessTokenDefaultsKey), bearer);
  // The token call itself goes out without an Authorization field, since token calls need no
  // authorization.
  EXPECT_FALSE(gateway_->requests()[0].header("Authorization"));

  // The gateway answers the configuration only to a token it handed out.
  auto steps = run(request<EmptyResponseModel>(*manager_, SplashRequest::getConfigurations()));
  EXPECT_TRUE(steps.completion && steps.completion->isFinished()) << steps.error()->description();
  EXPECT_EQ(gateway_->requests()[1].header("Authorization"), bearer);
}

TEST_F(RequestManagerTest, FailedOrEmptyTokenAnswersStoreNothing) {
  store_->saveAccessToken(tokenOf("before"));
  // The route answers four calls in order: a body with no token, an empty token, status 500, and
  // text that is not complete JSON. The loop makes one call per reply, and each must end in an
  // error with no value.
  useScenario(R"({"routes": {"/Auth/GenerateOnboardingSessionToken": {"replies": [
      {"body": {"expirationDate": "2030"}}, {"body": {"token": ""}}, {"status": 500}, {"raw": "{"}]}}})");
  for (int i = 0; i < 4; ++i) {
    auto outcome = run(manager_->generateToken(SplashRequest::generateOnboardingToken({})));
    EXPECT_TRUE(outcome.values.empty());
    EXPECT_TRUE(outcome.error()) << i;
  }
  // None of the failed answers replaced the earlier token, either in memory or in the defaults
  // file.
  EXPECT_EQ(store_->getAccessToken(), "Bearer before");
  EXPECT_EQ(defaults_.string(kAccessTokenDefaultsKey), "Bearer before");
}

TEST_F(RequestManagerTest, ForgetTokenCallCarriesTheSessionTokenAndKeepsIt) {
  // The forget session token call supplies the session token that the step call then has to carry.
  run(manager_->generateToken(SplashRequest::generateForgetSessionToken({.tenantId = "t", .tenantSecret = "s"})));
  const std::string session = store_->getAccessToken();
  ASSERT_FALSE(session.empty());
  useScenario(R"({"routes": {"/Auth/GenerateForgetRequestTokenForStep": {"body": {"token": "step-token"}}}})");
  // Only the path, the method and the body are overridden; every other property keeps
  // `RequestProtocol`'s own behaviour.
  class StepToken final : public RequestProtocol {
    std::string path() const override { return "/Auth/GenerateForgetRequestTokenForStep"; }
    bool isPost() const override { return true; }
    RequestParameters parameters() const override { return Parameters{{"step", 8}}; }
  };
  auto answer = run(manager_->generateForgetToken(StepToken{}));
  ASSERT_EQ(answer.values.size(), 1u) << (answer.error() ? answer.error()->description() : "");
  EXPECT_EQ(gateway_->requests().back().header("Authorization"), session);
  EXPECT_EQ(store_->getForgetFlowToken(), session);
  // The step token reaches the defaults file as "Bearer step-token", while the in-memory
  // forget-flow token stays the session token.
  EXPECT_EQ(defaults_.string(kAccessTokenDefaultsKey), "Bearer step-token");
}

}  // namespace
}  // namespace talvex
