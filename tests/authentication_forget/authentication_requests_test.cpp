/*
 * These tests drive each authentication use case through the repository and check the one request
 * it sends: the HTTP method, the route, the bearer token and the exact JSON body. They run against
 * both the local and the staging environment. Other tests cover how a security-question reply is
 * decoded, which replies count as an acknowledgement, and how a face capture file becomes a Base64
 * JPEG body. Before any of this, the fixture gets a session token from the gateway and clears the
 * recorded requests, so each test sees only its own calls.
 */
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "TalvexFramework/flows/authentication_forget/authentication_credential_use_cases.h"
#include "TalvexFramework/flows/authentication_forget/authentication_device_use_cases.h"
#include "TalvexFramework/flows/authentication_forget/authentication_otp_use_cases.h"
#include "TalvexFramework/flows/authentication_forget/authentication_session_use_cases.h"
#include "TalvexFramework/networking/errors/decoding_error.h"
#include "TalvexFramework/networking/startup/splash_request.h"
#include "TalvexFramework/networking/token/request_manager.h"
#include "networking/pipeline_fixture.h"
#include "platform/foundation/base64.h"
#include "platform/foundation/file_manager.h"
#include "platform/graphics/image.h"
#include "support/test_environment.h"

namespace talvex {
namespace {

using Json = nlohmann::json;
using platform::reactive::AnyPublisher;

// The repository over a request manager of the stored record's environment, holding a session
// token that the gateway handed out.
class AuthenticationRequestsTest : public testing::PipelineTest,
                                   public ::testing::WithParamInterface<std::optional<TalvexEnviroment>> {
 protected:
  void SetUp() override {
    PipelineTest::SetUp();
    // The parameter picks the stored record: nullopt stores none and the manager talks to the
    // local gateway, while staging selects the staging manager.
    testing::storeRecord(GetParam());
    // Removing any saved token means the token generated below is the one every later call sends.
    defaults_.removeObject(kAccessTokenDefaultsKey);
    api_ = makeManager(GetParam() ? InternalEnvironment::staging : InternalEnvironment::local);
    manager_ = std::make_shared<RequestManager>(api_, std::make_shared<AccessTokenManager>(defaults_));
    repository_ = std::make_shared<AuthenticationRepositoryImpl>(manager_);
    auto token = run(manager_->generateToken(SplashRequest::generateAuthenticationSessionToken({})));
    ASSERT_EQ(token.values.size(), 1u);
    // The token request is cleared from the record so that sent() counts only the use case's own
    // request.
    gateway_->clearRequests();
  }
  void TearDown() override {
    defaults_.removeObject(kAccessTokenDefaultsKey);
    PipelineTest::TearDown();
  }

  template <typename T>
  testing::Outcome<T> run(const AnyPublisher<T>& publisher) {
    // Publishers are awaited on the URL session's delegate queue, the queue their replies are
    // delivered on.
    return await(publisher, api_->urlSession()->delegateQueue());
  }
  // Runs `call`, expects it to finish, and returns the one request it sent.
  gateway::RecordedRequest sent(const std::function<AnyPublisher<EmptyResponseModel>()>& call) {
    auto outcome = run(call());
    EXPECT_TRUE(outcome.completion && outcome.completion->isFinished())
        << (outcome.error() ? outcome.error()->description() : "no completion");
    // An acknowledgement is one EmptyResponseModel value followed by a finished completion.
    EXPECT_EQ(outcome.values.size(), 1u);
    auto seen = gateway_->requests();
    EXPECT_EQ(seen.size(), 1u);
    // Clearing after each call lets the next call in a loop be checked on its own. If nothing was
    // recorded, a default RecordedRequest is returned, so the caller's checks fail instead of
    // indexing an empty list.
    gateway_->clearRequests();
    return seen.empty() ? gateway::RecordedRequest{} : seen.back();
  }

  // The latest token the gateway issued is the one SetUp obtained, and every call must carry it as
  // a bearer token.
  std::string bearer() const { return "Bearer " + gateway_->issuedTokens().back(); }

  platform::foundation::UserDefaults defaults_{testing::appHome() / "authentication-requests-test.json"};
  std::shared_ptr<APIManager> api_;
  std::shared_ptr<RequestManager> manager_;
  std::shared_ptr<AuthenticationRepository> repository_;
};

struct CallCase {
  const char* name;
  std::function<AnyPublisher<EmptyResponseModel>(std::shared_ptr<AuthenticationRepository>)> call;
  std::string method;
  std::string route;
  Json body;  // null: no body
};

TEST_P(AuthenticationRequestsTest, EachUseCaseSendsItsCallWithTheSessionToken) {
  // The wildcard route answers {} to every authentication route, so every call in the table
  // acknowledges.
  useScenario(R"({"routes": {"/authentication/*": {"body": {}}}})");
  using R = std::shared_ptr<AuthenticationRepository>;
  const std::vector<CallCase> cases = {
      {"initialize", [](R r) { return InitializeAuthenticationRequestUseCase(r).execute({}); }, "POST",
       "/authentication/AuthenticationRequest/InitializeRequest", nullptr},
      {"password", [](R r) { return AuthenticatePasswordUseCase(r).execute({.password = "P@ss1"}); }, "POST",
       "/authentication/PasswordAuthentication/VerifyPassword", Json{{"password", "P@ss1"}}},
      {"verifyEmail", [](R r) { return VerifyAuthenticationEmailOtpUseCase(r).execute({.otp = "1234"}); }, "POST",
       "/authentication/EmailOtpAuthentication/VerifyEmailOtp", Json{{"otp", "1234"}}},
      {"sendEmail", [](R r) { return SendAuthenticationEmailOtpUseCase(r).execute({}); }, "GET",
       "/authentication/EmailOtpAuthentication/SendEmailOtp", nullptr},
      {"sendPhone", [](R r) { return SendAuthenticationPhoneOtpUseCase(r).execute({}); }, "GET",
       "/authentication/PhoneOtpAuthentication/SendPhoneOtp", nullptr},
      {"verifyPhone", [](R r) { return VerifyAuthenticationPhoneOtpUseCase(r).execute({.otp = "0007"}); }, "POST",
       "/authentication/PhoneOtpAuthentication/VerifyPhoneOtp", Json{{"otp", "0007"}}},
      {"securityQuestion",
       [](R r) { return ValidateSecurityQuestionAuthenticationUseCase(r).execute({.id = 42, .answer = "Rex"}); },
       "POST", "/authentication/CheckSecurityQuestions/Validate", Json{{"securityQuestionId", 42}, {"answer", "Rex"}}},
      {"location",
       [](R r) { return AuthenticateDeviceLocationUseCase(r).execute({.latitude = "30.04", .longitude = "31.23"}); },
       "POST", "/authentication/CheckLocationWithRange/CheckLocationInfo",
       Json{{"latitude", "30.04"}, {"longitude", "31.23"}}},
      {"sameDevice", [](R r) { return AuthenticateUsingSameUDIDUseCase(r).execute({.imei = "vendor-id"}); }, "POST",
       "/authentication/CheckDevice/CheckDeviceInfo", Json{{"imei", "vendor-id"}, {"isFromWeb", false}}},
      {"expiration", [](R r) { return AuthenticateIdOrPassportExpirationUseCase(r).execute({}); }, "POST",
       "/authentication/NationalIdAndPassportExpiration/CheckNationIDAndPassportInfo", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto request = sent([&] { return c.call(repository_); });
    EXPECT_EQ(request.method, c.method);
    EXPECT_EQ(request.route, c.route);
    // Requests are expected to be secure only in the staging run, where the parameter holds a
    // value.
    EXPECT_EQ(request.secure, GetParam().has_value());
    EXPECT_EQ(request.header("Authorization"), bearer());
    // A null expected body means the request was sent with no body at all, neither "null" nor
    // "{}".
    if (c.body.is_null()) {
      EXPECT_TRUE(request.body.empty()) << request.body;
    } else {
      // The number stays a number: "securityQuestionId": 42, not "42".
      EXPECT_EQ(Json::parse(request.body), c.body);
    }
  }
}

TEST_P(AuthenticationRequestsTest, SecurityQuestionIsAGetThatDecodesTheQuestionRecord) {
  // The two replies are served in order: first the id as the number 3, then as the string "3".
  useScenario(R"({"routes": {"/authentication/CheckSecurityQuestions/GetRandomQuestion": {"replies": [
      {"body": {"id": 3, "question": "First pet?"}}, {"body": {"id": "3", "question": "First pet?"}}]}}})");
  auto question = run(GetSecurityQuestionUseCase(repository_).execute({}));
  ASSERT_EQ(question.values.size(), 1u);
  EXPECT_EQ(question.values[0], (SecurityQuestionModel{.id = 3, .question = "First pet?"}));
  EXPECT_EQ(gateway_->requests().back().method, "GET");
  EXPECT_TRUE(gateway_->requests().back().body.empty());

  // A string id does not decode: no value arrives and the error is a DecodingError.
  auto wrongId = run(GetSecurityQuestionUseCase(repository_).execute({}));
  EXPECT_TRUE(wrongId.values.empty());
  EXPECT_TRUE(wrongId.errorAs<DecodingError>());
}

// The instances are named "local" for nullopt and "staging" for the staging environment.
INSTANTIATE_TEST_SUITE_P(Environments, AuthenticationRequestsTest,
                         ::testing::Values(std::nullopt, std::optional<TalvexEnviroment>(TalvexEnviroment::staging)),
                         [](const auto& info) { return info.param ? "staging" : "local"; });

using AuthenticationRepliesTest = AuthenticationRequestsTest;

TEST_P(AuthenticationRepliesTest, AnyJsonOrSubstitutedReplyIsAnAcknowledgement) {
  // Six replies in order. The first five are {}, an object with a string field, a 204, a 201 with
  // an array body and an empty raw body, and each counts as an acknowledgement. The sixth is a
  // 400.
  useScenario(R"({"routes": {"/authentication/PhoneOtpAuthentication/SendPhoneOtp": {"replies": [
      {"body": {}}, {"body": {"success": "true"}}, {"status": 204}, {"status": 201, "body": [1]}, {"raw": ""},
      {"status": 400, "body": {"message": "tooMany"}}]}}})");
  for (int i = 0; i < 5; ++i) {
    auto outcome = run(SendAuthenticationPhoneOtpUseCase(repository_).execute({}));
    EXPECT_EQ(outcome.values.size(), 1u) << i;
    EXPECT_TRUE(outcome.completion && outcome.completion->isFinished()) << i;
  }
  auto refused = run(SendAuthenticationPhoneOtpUseCase(repository_).execute({}));
  // The 400 reply's "message" field becomes the ServerError's message, "tooMany".
  auto error = refused.errorAs<ServerError>();
  ASSERT_TRUE(error);
  EXPECT_EQ(error->message(), "tooMany");
}

INSTANTIATE_TEST_SUITE_P(Local, AuthenticationRepliesTest, ::testing::Values(std::nullopt));

// The face capture: "file://" URL text in, Base64 JPEG out.
class FaceUploadTest : public AuthenticationRequestsTest {
 protected:
  std::string writeFile(const std::string& name, const platform::foundation::Data& bytes) {
    auto path = testing::appHome() / name;
    EXPECT_TRUE(platform::foundation::FileManager::writeAtomically(path, bytes));
    return "file://" + path.string();
  }
  std::string imageSent(const std::string& fileURL) {
    auto request = sent([&] { return AuthenticateFaceUseCase(repository_).execute({.image = fileURL}); });
    EXPECT_EQ(request.route, "/authentication/UserFaceAuthentication/CheckUserFace");
    Json body = Json::parse(request.body);
    // The body carries only the "image" key.
    EXPECT_EQ(body.size(), 1u);
    return body.at("image").get<std::string>();
  }
};

TEST_P(FaceUploadTest, SendsTheImageAsBase64Jpeg) {
  useScenario(R"({"routes": {"/authentication/*": {"body": {}}}})");
  // A 4x3 image with 4 bytes per pixel needs 4*3*4 = 48 bytes, all set to 0x80.
  std::vector<std::uint8_t> pixels(4 * 3 * 4, 0x80);
  auto png = platform::graphics::UIImage::make(4, 3, pixels)->pngData();
  ASSERT_TRUE(png);
  std::string text = imageSent(writeFile("face capture.png", *png));

  auto jpeg = platform::foundation::base64Decoded(text);
  ASSERT_TRUE(jpeg) << "not padded standard Base64";
  ASSERT_GE(jpeg->size(), 2u);
  // 0xFF 0xD8 is the JPEG start-of-image marker, so the PNG input is re-encoded as JPEG, not sent
  // as it is.
  EXPECT_EQ((*jpeg)[0], 0xFF);
  EXPECT_EQ((*jpeg)[1], 0xD8);
  auto decoded = platform::graphics::UIImage::fromData(*jpeg);
  ASSERT_TRUE(decoded);
  // The decoded JPEG keeps the 4x3 size of the source image.
  EXPECT_EQ(decoded->pixelWidth(), 4);
  EXPECT_EQ(decoded->pixelHeight(), 3);
}

TEST_P(FaceUploadTest, AnUnusableImageStillSendsTheRequestWithAnEmptyImage) {
  useScenario(R"({"routes": {"/authentication/*": {"body": {}}}})");
  const std::string notAnImage = writeFile("notes.png", platform::foundation::Data{'h', 'i'});
  // A missing file, a file that is not an image, a plain path without the file scheme and an empty
  // string each still send the request, with "" as the image.
  for (const std::string& url :
       {std::string("file:///no/such/face.png"), notAnImage, std::string("/not/a/url.png"), std::string()}) {
    SCOPED_TRACE(url);
    EXPECT_EQ(imageSent(url), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Local, FaceUploadTest, ::testing::Values(std::nullopt));

}  // namespace
}  // namespace talvex
