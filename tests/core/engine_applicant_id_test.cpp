// The end of onboarding's request: ViewModel::getApplicantId() as every view model inherits it.
#include <gtest/gtest.h>

#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/networking/factory/api_manager_factory.h"
#include "TalvexFramework/networking/token/request_manager.h"
#include "TalvexFramework/uikit/base/applicant_request.h"
#include "TalvexFramework/uikit/base/view_model.h"
#include "networking/pipeline_fixture.h"

namespace talvex::testing {
namespace {

// A view model that keeps the inherited request.
class PlainViewModel : public ViewModel {
 public:
  // Error handling is stubbed out: no error is ever reported and setError discards its value, so
  // the loading subject is the only state the tests observe.
  std::optional<TalvexErrorSubject> error() const override { return std::nullopt; }
  void setError(std::optional<TalvexErrorSubject>) override {}
  // isLoading_ is a public optional, so tests can subscribe to it or reset it to nullopt to run
  // without a subject.
  std::optional<LoadingSubject> isLoading() const override { return isLoading_; }
  std::optional<LoadingSubject> isLoading_ = LoadingSubject();
};

// getApplicantId resolves the request manager from the shared registry by the key
// "RequestManagerProtocol", so SetUp registers one built over the local API manager. The token
// saved here is expected to come back as "Bearer session-token".
class ApplicantIdRequestTest : public PipelineTest {
 protected:
  void SetUp() override {
    PipelineTest::SetUp();
    auto tokens = std::make_shared<AccessTokenManager>();
    tokens->saveAccessToken(APIToken{.accessToken = "session-token"});
    DIContainer::shared().registerService<RequestManagerProtocol>(
        std::make_shared<RequestManager>(APIManagerFactory(InternalEnvironment::local, nullptr).makeAPIManager(),
                                         tokens),
        "RequestManagerProtocol");
  }
  // The registry is cleared here so that the manager registered in SetUp is not seen by later
  // tests.
  void TearDown() override {
    DIContainer::shared().removeAll();
    PipelineTest::TearDown();
  }
  // Wraps a route object into a full scenario. For example, answer(R"({"body": {"value": "x"}})")
  // produces {"requireToken": false, "routes": {"/Applicant/GetApplicantId": {"body": {"value":
  // "x"}}}}.
  void answer(const std::string& reply) {
    useScenario(R"({"requireToken": false, "routes": {"/Applicant/GetApplicantId": )" + reply + "}}");
  }

  std::shared_ptr<PlainViewModel> model_ = std::make_shared<PlainViewModel>();
};

// The request is a GET on the fixed path with no parameters, query items or headers, but it still
// needs authorization.
TEST(ApplicantRequestTest, IsAPlainGetOfTheApplicantId) {
  const auto request = ApplicantRequest::getApplicantId();
  EXPECT_EQ(request.path(), "/Applicant/GetApplicantId");
  EXPECT_FALSE(request.isPost());
  EXPECT_TRUE(std::holds_alternative<std::monostate>(request.parameters()));
  EXPECT_TRUE(request.queryItems().empty());
  EXPECT_TRUE(request.headers().empty());
  EXPECT_TRUE(request.needsAuthorization());
}

// The loading subject receives true as soon as getApplicantId is called, and nothing after that,
// even once the reply has been decoded.
TEST_F(ApplicantIdRequestTest, SendsLoadingThenDecodesTheValue) {
  answer(R"({"body": {"value": "applicant-42"}})");
  std::vector<bool> loading;
  auto watch = model_->isLoading_->sink([&](bool value) { loading.push_back(value); });

  auto publisher = model_->getApplicantId();
  EXPECT_EQ(loading, std::vector<bool>{true}) << "true is sent at the call; false is the caller's";

  auto outcome = await(publisher, platform::dispatch::DispatchQueue::main());
  ASSERT_EQ(outcome.values.size(), 1u);
  EXPECT_EQ(outcome.values[0].value, "applicant-42");
  ASSERT_TRUE(outcome.completion);
  EXPECT_FALSE(outcome.completion->isFailure());
  EXPECT_EQ(loading, std::vector<bool>{true});

  // Checks on the gateway side that one GET reached the route and carried the saved token as a
  // bearer header.
  const auto seen = awaitRecorded(1);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "GET");
  EXPECT_EQ(seen[0].route, "/Applicant/GetApplicantId");
  EXPECT_EQ(seen[0].header("Authorization"), "Bearer session-token");
}

// getApplicantId must also work when the view model has no loading subject at all.
TEST_F(ApplicantIdRequestTest, RunsWithoutALoadingSubject) {
  answer(R"({"body": {"value": "applicant-7"}})");
  model_->isLoading_.reset();
  auto outcome = await(model_->getApplicantId(), platform::dispatch::DispatchQueue::main());
  ASSERT_EQ(outcome.values.size(), 1u);
  EXPECT_EQ(outcome.values[0].value, "applicant-7");
}

// A 401 reply fails with an AuthError that carries the server's message. A body that lacks "value"
// also fails, but its error is not a TalvexError.
TEST_F(ApplicantIdRequestTest, FailsWithThePipelinesErrors) {
  answer(R"({"status": 401, "body": {"message": "session ended"}})");
  auto outcome = await(model_->getApplicantId(), platform::dispatch::DispatchQueue::main());
  EXPECT_TRUE(outcome.values.empty());
  auto auth = outcome.errorAs<AuthError>();
  ASSERT_TRUE(auth);
  EXPECT_EQ(auth->message(), "session ended");

  answer(R"({"body": {"id": "applicant-7"}})");
  outcome = await(model_->getApplicantId(), platform::dispatch::DispatchQueue::main());
  ASSERT_TRUE(outcome.error());
  EXPECT_FALSE(outcome.errorAs<TalvexError>()) << "a reply without a value does not decode";
}

// Once the registry is empty, the call is fatal, and the message names the missing key.
TEST_F(ApplicantIdRequestTest, WithoutARequestManagerInTheRegistryItIsAFatalTrap) {
  DIContainer::shared().removeAll();
  EXPECT_DEATH((void)model_->getApplicantId(), "RequestManagerProtocol");
}

}  // namespace
}  // namespace talvex::testing
