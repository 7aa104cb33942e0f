/*
 * Exercises the face-recognition calls against the in-process gateway in the local and the staging
 * environment: the selfie upload, the liveness-video form, the approval, how replies decode, the
 * text of a score and the container's registrations. SetUp stores the environment record, clears
 * any stored session token, builds one request manager over it, fetches a fresh token through the
 * gateway, clears the gateway's request log and writes a PNG capture into the documents folder.
 * Each test then makes one call at a time and reads that call's request back with lastSent, which
 * empties the log again. The fixture's run waits for a publisher on the URL session's delegate
 * queue.
 */
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/networking/errors/decoding_error.h"
#include "TalvexFramework/networking/startup/splash_request.h"
#include "TalvexFramework/networking/token/request_manager.h"
#include "TalvexFramework/steps/documents_face/face_recognition/face_recognition_request.h"
#include "TalvexFramework/steps/documents_face/face_recognition/face_recognition_use_cases.h"
#include "TalvexFramework/steps/documents_face/face_recognition/register_face_recognition_dependencies.h"
#include "networking/network_test_support.h"
#include "networking/pipeline_fixture.h"
#include "platform/foundation/app_home.h"
#include "platform/foundation/base64.h"
#include "platform/foundation/file_manager.h"
#include "platform/graphics/image.h"
#include "platform/net/url.h"
#include "support/test_environment.h"

namespace talvex {
namespace {

using Json = nlohmann::json;
using platform::reactive::AnyPublisher;

// The face repository over a request manager of the stored record's environment (local: plain
// port; staging: encrypted port), holding a session token that the gateway handed out.
class FaceRequestsTest : public testing::PipelineTest,
                         public ::testing::WithParamInterface<std::optional<TalvexEnviroment>> {
 protected:
  void SetUp() override {
    PipelineTest::SetUp();
    // The record is stored before makeManager, so the manager takes the port of that environment.
    testing::storeRecord(GetParam());
    defaults_.removeObject(kAccessTokenDefaultsKey);
    api_ = makeManager(GetParam() ? InternalEnvironment::staging : InternalEnvironment::local);
    manager_ = std::make_shared<RequestManager>(api_, std::make_shared<AccessTokenManager>(defaults_));
    repository_ = std::make_shared<FaceRecognitionRepositoryImpl>(manager_);
    // Fetches the session token that bearer() reads, before the log is cleared of that request.
    auto token = run(manager_->generateToken(SplashRequest::generateOnboardingToken({})));
    ASSERT_EQ(token.values.size(), 1u);
    gateway_->clearRequests();
    // A 4x4 opaque PNG as the capture wrapper stores it.
    auto image = platform::graphics::UIImage::make(4, 4, std::vector<std::uint8_t>(64, 200));
    // Uploads read capture files of the documents folder only.
    capture_ = platform::foundation::documentsDirectory() / "face-requests-capture.png";
    // The capture is written inside the documents folder, the only place the uploads read from.
    ASSERT_TRUE(platform::foundation::FileManager::writeAtomically(capture_, *image->pngData()));
  }
  void TearDown() override {
    defaults_.removeObject(kAccessTokenDefaultsKey);
    PipelineTest::TearDown();
  }

  template <typename T>
  testing::Outcome<T> run(const AnyPublisher<T>& publisher) {
    return await(publisher, api_->urlSession()->delegateQueue());
  }
  // The one request that `outcome`'s call sent.
  gateway::RecordedRequest lastSent() {
    auto seen = gateway_->requests();
    EXPECT_EQ(seen.size(), 1u);
    gateway_->clearRequests();
    return seen.empty() ? gateway::RecordedRequest{} : seen.back();
  }
  std::string captureUrl() const { return "file://" + capture_.string(); }
  std::string bearer() const { return "Bearer " + gateway_->issuedTokens().back(); }

  platform::foundation::UserDefaults defaults_{testing::appHome() / "face-requests-test.json"};
  std::shared_ptr<APIManager> api_;
  std::shared_ptr<RequestManager> manager_;
  std::shared_ptr<FaceRecognitionRepository> repository_;
  std::filesystem::path capture_;
};

TEST_P(FaceRequestsTest, SelfieUploadSendsTheJpegOfTheCaptureAndTheSmileScoreUnderBothKeys) {
  SubmitFaceImageUseCase useCase(repository_);
  auto outcome = run(useCase.execute({.customerId = "cust-9",
                                      .image = captureUrl(),
                                      .livenessVideoPath = "file:///tmp/livenses.mp4",
                                      .smileLivenessScore = 0.87,
                                      .natureLivenessScore = 0.0}));
  ASSERT_EQ(outcome.values.size(), 1u) << (outcome.error() ? outcome.error()->description() : "");
  EXPECT_TRUE(outcome.values[0].photoMatched());
  const auto request = lastSent();
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.route, "/onboarding/BiometricTest/UploadSelfieImage");
  EXPECT_EQ(request.header("Authorization"), bearer());
  const Json body = Json::parse(request.body);
  EXPECT_EQ(body["customerId"], "cust-9");
  EXPECT_EQ(body["smileImageScore"], 0.87);
  EXPECT_EQ(body["naturalImageScore"], 0.87);
  // The video path and scores go only under their own keys, so no record or score key appears in
  // the selfie body.
  EXPECT_FALSE(body.contains("record"));
  EXPECT_FALSE(body.contains("score"));
  // The image is a JPEG re-encoding of the PNG file, never the PNG bytes.
  auto bytes = platform::foundation::base64Decoded(body["image"].get<std::string>());
  ASSERT_TRUE(bytes && bytes->size() > 3);
  // 0xFF 0xD8 is the JPEG start-of-image marker.
  EXPECT_EQ((*bytes)[0], 0xFF);
  EXPECT_EQ((*bytes)[1], 0xD8);
  EXPECT_TRUE(platform::graphics::UIImage::fromData(*bytes));
}

TEST_P(FaceRequestsTest, SelfieUploadWithoutCustomerIdOrReadableFileStillGoesOut) {
  SubmitFaceImageUseCase useCase(repository_);
  struct Case {
    const char* name;
    std::string image;
  };
  const std::vector<Case> cases = {
      {"not a URL", "no url at all"},
      {"missing file", "file://" + (testing::appHome() / "gone.png").string()},
      {"not an image", "file://" + (testing::appHome() / "face-requests-test.json").string()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // With no customer ID and no scores, those keys are left out, and an image that cannot be read
    // is sent as "".
    auto outcome = run(useCase.execute({.customerId = std::nullopt,
                                        .image = c.image,
                                        .livenessVideoPath = "v",
                                        .smileLivenessScore = std::nullopt,
                                        .natureLivenessScore = std::nullopt}));
    EXPECT_EQ(outcome.values.size(), 1u);
    // The gateway refuses an empty selfie with its message.
    if (!outcome.values.empty()) {
      EXPECT_EQ(outcome.values[0].isSuccess, false);
    }
    const Json body = Json::parse(lastSent().body);
    // Each case sends exactly {"image": ""}.
    EXPECT_EQ(body, (Json{{"image", ""}}));
  }
}

TEST_P(FaceRequestsTest, LivenessVideoGoesAsTheFormsFilePartWithTheScoreAsText) {
  const auto video = testing::appHome() / "livenses-source.mp4";
  ASSERT_TRUE(platform::foundation::FileManager::writeAtomically(video, std::vector<std::uint8_t>(300, 7)));
  SubmitLivenessVideoUseCase useCase(repository_);
  auto outcome = run(
      useCase.execute({.image = captureUrl(), .livenessVideoPath = "file://" + video.string(), .livnessScore = 0.5}));
  EXPECT_EQ(outcome.values.size(), 1u);
  const auto request = lastSent();
  EXPECT_EQ(request.route, "/onboarding/BiometricTest/UploadLivenessVideo");
  EXPECT_EQ(request.header("Authorization"), bearer());
  const Json form = Json::parse(request.body);
  // The gateway records the form as JSON, with the file part as an object of filename, type and
  // size.
  ASSERT_TRUE(form.contains("record")) << request.body;
  // The encrypted form carries the video part alone.
  if (!GetParam()) {
    EXPECT_EQ(form.value("score", ""), "0.5") << request.body;
  }
  ASSERT_TRUE(form["record"].is_object()) << request.body;
  EXPECT_EQ(form["record"]["filename"], "livenses.mp4");
  EXPECT_EQ(form["record"]["contentType"], "video/mp4");
  // 300 is the byte count written to the source video above.
  EXPECT_EQ(form["record"]["size"], 300);
  // The capture URL is passed in, but the form has no image part.
  EXPECT_FALSE(form.contains("image"));
}

TEST_P(FaceRequestsTest, ApprovalIsABodilessPostAndAnyObjectOrEmptyReplyApproves) {
  // A 200 with no body, an object and a 204 are used up in order, and each gives one approval
  // value.
  useScenario(R"({"routes": {"/onboarding/BiometricTest/Approve": {"replies": [
      {"status": 200}, {"body": {"anything": 1}}, {"status": 204}]}}})");
  ApproveFaceImageUseCase useCase(repository_);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    auto outcome = run(useCase.execute({}));
    EXPECT_EQ(outcome.values.size(), 1u);
    const auto request = lastSent();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.route, "/onboarding/BiometricTest/Approve");
    EXPECT_EQ(request.header("Authorization"), bearer());
    EXPECT_TRUE(request.body.empty()) << request.body;
  }
}

TEST_P(FaceRequestsTest, SelfieReplyDecodingFollowsTheGatewaysKeys) {
  // The first reply maps customer_Id to customerID. The second shows that customerId and
  // customerID are not read, and that a null message is absent. The third, with a fractional
  // percentage, and the fourth, with a string isSuccess, both fail to decode. An empty object
  // gives the default model.
  useScenario(R"({"routes": {"/onboarding/BiometricTest/UploadSelfieImage": {"replies": [
      {"body": {"isSuccess": true, "data": {"customer_Id": "c1", "photoMatched": false, "photoMatchPercentage": 40}}},
      {"body": {"isSuccess": true, "message": null, "data": {"customerId": "c1", "customerID": "c2", "photoMatched": true}}},
      {"body": {"isSuccess": true, "data": {"photoMatched": true, "photoMatchPercentage": 87.5}}},
      {"body": {"isSuccess": "true"}},
      {"body": {}}]}}})");
  SubmitFaceImageUseCase useCase(repository_);
  auto send = [&] {
    return run(useCase.execute({.customerId = std::nullopt,
                                .image = captureUrl(),
                                .livenessVideoPath = "v",
                                .smileLivenessScore = std::nullopt,
                                .natureLivenessScore = std::nullopt}));
  };
  auto first = send();
  ASSERT_EQ(first.values.size(), 1u);
  EXPECT_EQ(first.values[0].data->customerID, "c1");
  EXPECT_FALSE(first.values[0].photoMatched());
  auto second = send();
  ASSERT_EQ(second.values.size(), 1u);
  EXPECT_FALSE(second.values[0].data->customerID.has_value());
  EXPECT_FALSE(second.values[0].message.has_value());
  EXPECT_TRUE(second.values[0].photoMatched());
  EXPECT_TRUE(send().errorAs<DecodingError>());
  EXPECT_TRUE(send().errorAs<DecodingError>());
  auto empty = send();
  ASSERT_EQ(empty.values.size(), 1u);
  // An empty reply equals a default-built model, with every field unset.
  EXPECT_EQ(empty.values[0], UploadFaceImageResponseModel{});
}

INSTANTIATE_TEST_SUITE_P(Environments, FaceRequestsTest,
                         ::testing::Values(std::nullopt, std::optional<TalvexEnviroment>(TalvexEnviroment::staging)),
                         [](const auto& info) { return info.param ? "staging" : "local"; });

TEST(FaceRequestValues, ScoreTextIsTheDefaultTextOfADouble) {
  const std::vector<std::pair<double, std::string>> cases = {
      {1.0, "1.0"}, {0.5, "0.5"}, {0.87, "0.87"}, {0.0, "0.0"}, {12.0, "12.0"}, {0.1 + 0.2, "0.30000000000000004"}};
  for (const auto& [score, text] : cases) EXPECT_EQ(scoreText(score), text) << score;
}

TEST(FaceRegistrations, FourKeysAndOneSharedRepository) {
  // The container's registrations build a request manager, so a record must be stored before they
  // run.
  testing::storeRecord(std::nullopt);
  DIContainer::registerDependencies();
  auto& container = DIContainer::shared();
  auto repository = container.resolve<FaceRecognitionRepository>("FaceRecognitionRepository");
  // Each of the three use cases holds the very repository object resolved under its own key, not a
  // copy built for it.
  EXPECT_EQ(container.resolve<SubmitFaceImageUseCase>("SubmitFaceImageUseCase")->faceRecognitionRepository(),
            repository);
  EXPECT_EQ(container.resolve<ApproveFaceImageUseCase>("ApproveFaceImageUseCase")->faceRecognitionRepository(),
            repository);
  EXPECT_EQ(container.resolve<SubmitLivenessVideoUseCase>("SubmitLivenessVideoUseCase")->faceRecognitionRepository(),
            repository);
  // The repository's request manager is the one registered under RequestManagerProtocol.
  EXPECT_EQ(std::dynamic_pointer_cast<FaceRecognitionRepositoryImpl>(repository)->requestManager(),
            container.resolve<RequestManagerProtocol>("RequestManagerProtocol"));
}

}  // namespace
}  // namespace talvex
