// The update flow's vocabulary and calls as they go on the wire: the item kinds, the list and
// method records, every hub and gate call, and the registry entries.
#include <string>
#include <variant>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/flows/update/hub/internal/update_models_json.h"
#include "TalvexFramework/flows/update/hub/register_update_dependencies.h"
#include "TalvexFramework/flows/update/hub/update_request.h"
#include "TalvexFramework/flows/update/hub/update_use_cases.h"
#include "TalvexFramework/networking/api/internal/reply_decoder_json.h"
#include "TalvexFramework/networking/request/internal/parameter_value_json.h"
#include "TalvexFramework/networking/token/request_manager.h"

namespace talvex {
namespace {

using Json = nlohmann::json;
using Type = TalvexUpdateTypes;

// Numbers outside the kinds decode to nothing (0 and 9 fail), location is 6 on the wire, and each
// kind has an icon name and a screen class name.
TEST(UpdateStepKindsTest, WireNumbersTitlesAndIcons) {
  EXPECT_FALSE(fromRawValue<Type>(0));
  EXPECT_FALSE(fromRawValue<Type>(9));
  EXPECT_EQ(rawValue(Type::location), 6);
  EXPECT_STREQ(updateTypeIconName(Type::securityQuestions), "answerIcon");
  EXPECT_STREQ(updateTypeScreenName(Type::phone), "UpdateManageMobileNumbersViewController");
  EXPECT_STREQ(updateTypeScreenName(Type::password), "UpdatePasswordViewController");
}

TEST(UpdateStepKindsTest, ReplyRecordsDecodeOnlyKnownNumbers) {
  // decodeReply yields an empty result on failure; a missing lastUpdatedDate decodes to nullopt.
  auto steps = decodeReply<std::vector<UpdateStepModel>>(
      R"([{"updateStepId": 5}, {"updateStepId": 1, "lastUpdatedDate": "2026-01-15T10:30:00"}])");
  ASSERT_TRUE(steps);
  // 5 decodes to device and 1 to nationalID.
  EXPECT_THAT(*steps, ::testing::ElementsAre(UpdateStepModel{Type::device, std::nullopt},
                                             UpdateStepModel{Type::nationalID, "2026-01-15T10:30:00"}));
  // Rejected arrays: unknown numbers 9 and 0, the non-integer 2.5, a record without updateStepId,
  // and one string id "2" failing the whole array despite a good first element.
  for (const char* bad : {R"([{"updateStepId": 9}])", R"([{"updateStepId": 0}])", R"([{"updateStepId": 2.5}])",
                          R"([{"lastUpdatedDate": "x"}])", R"([{"updateStepId": 1}, {"updateStepId": "2"}])"}) {
    EXPECT_FALSE(decodeReply<std::vector<UpdateStepModel>>(bad)) << bad;
  }
  // 6 decodes to faceDetection.
  auto method = decodeReply<UpdateAuthenticationTypeResponseModel>(R"({"value": 6})");
  ASSERT_TRUE(method);
  EXPECT_EQ(method->value, UpdateAuthenticationType::faceDetection);
  // Rejected: 0 and 7, a missing value, and a null value.
  for (const char* bad : {R"({"value": 0})", R"({"value": 7})", "{}", R"({"value": null})"}) {
    EXPECT_FALSE(decodeReply<UpdateAuthenticationTypeResponseModel>(bad)) << bad;
  }
  // Encoding leaves out an absent lastUpdatedDate instead of writing null.
  Json encoded = UpdateStepModel{Type::device, std::nullopt};
  EXPECT_EQ(encoded, Json::parse(R"({"updateStepId": 5})"));
}

// The expected wire shape of one request: POST or not, path, query items and JSON body.
struct WireCase {
  const char* name;
  UpdateRequest request;
  bool post;
  std::string path;
  QueryItems query;
  Json body;  // null: no body
};

// Turns a request's parameters into JSON: a monostate gives JSON null, matching the cases'
// nullptr; otherwise the Parameters are wrapped in ParameterValue and converted through its JSON
// conversion.
Json bodyOf(const UpdateRequest& request) {
  const auto parameters = request.parameters();
  if (std::holds_alternative<std::monostate>(parameters)) return nullptr;
  Json body = ParameterValue(std::get<Parameters>(parameters));
  return body;
}

TEST(UpdateRequestTest, EveryHubAndGateCallOnTheWire) {
  // Step numbers on the wire in these cases: nationalID 1, passport 2, phone 3, email 4, device 5,
  // location 6, securityQuestions 7, password 8 (the last as a path segment of initialize). Query
  // values are strings such as "4", body values numbers such as 4, and bodies name the step either
  // "updateStep" or "updateStepId". The answer " Nile " keeps its spaces.
  const std::vector<WireCase> cases = {
      {"list",
       UpdateRequest::getUpdateConfigurations(),
       false,
       "/update/UpdateRequest/GetCurrentRequestSteps",
       {},
       nullptr},
      {"initialize",
       UpdateRequest::initializeUpdateRequest({.step = Type::password}),
       true,
       "/update/UpdateRequest/Initialize/8",
       {},
       nullptr},
      {"method",
       UpdateRequest::getUpdateAuthenticationType({.step = Type::phone}),
       false,
       "/update/UpdateRequest/GetUpdateVerificationMethod",
       {{"updateStep", "3"}},
       nullptr},
      {"question",
       UpdateRequest::getSecurityQuestion({.updateStpe = Type::email}),
       false,
       "/update/SecurityQuestionsUpdateAuthentication/GetSecurityQuestion",
       {{"updateStep", "4"}},
       nullptr},
      {"answer",
       UpdateRequest::validateSecurityQuestion({.id = 7, .answer = " Nile ", .updateStpe = Type::passport}),
       true,
       "/update/SecurityQuestionsUpdateAuthentication/VerifySecurityQuestion",
       {},
       {{"securityQuestionId", 7}, {"answer", " Nile "}, {"updateStep", 2}}},
      {"device",
       UpdateRequest::validateDeviceUDID({.imei = "", .isFromWeb = false, .updateStep = Type::location}),
       true,
       "/update/DeviceUpdateAuthentication/ValidateUpdatedDeviceInfo",
       {},
       {{"imei", ""}, {"isFromWeb", false}, {"updateStepId", 6}}},
      {"face",
       UpdateRequest::authenticateFace({.image = "", .updateStep = Type::nationalID}),
       true,
       "/update/UserFaceUpdateAuthentication/CheckUserFace",
       {},
       {{"image", ""}, {"updateStep", 1}}},
      {"email send",
       UpdateRequest::sendEmailOtp({.updateStpe = Type::email}),
       true,
       "/update/EmailUpdateAuthentication/SendVerifyEmailOtp",
       {{"updateStep", "4"}},
       nullptr},
      {"email verify",
       UpdateRequest::verifyEmailOtp({.updateStpe = Type::email, .otp = "012345"}),
       true,
       "/update/EmailUpdateAuthentication/VerifyEmailOtp",
       {{"updateStep", "4"}},
       {{"otp", "012345"}, {"updateStep", 4}}},
      {"password",
       UpdateRequest::authenticatePassword({.password = "a b", .updateStep = Type::device}),
       true,
       "/update/PasswordUpdateAuthentication/VerifyPassword",
       {},
       {{"password", "a b"}, {"updateStepId", 5}}},
      {"phone send",
       UpdateRequest::sendPhoneOtp({.updateStep = Type::email}),
       true,
       "/update/PhoneUpdateAuthentication/SendPhoneOtp",
       {},
       {{"updateStep", 4}}},
      {"phone verify",
       UpdateRequest::verifyPhoneOtp({.otp = "123456", .updateStep = Type::securityQuestions}),
       true,
       "/update/PhoneUpdateAuthentication/VerifyPhoneOtp",
       {},
       {{"otp", "123456"}, {"updateStep", 7}}},
  };
  for (const auto& c : cases) {
    // SCOPED_TRACE adds the case name to every failure inside the loop.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.request.isPost(), c.post);
    EXPECT_EQ(c.request.path(), c.path);
    EXPECT_EQ(c.request.queryItems(), c.query);
    EXPECT_EQ(bodyOf(c.request), c.body);
    // Every case needs authorization and uses no encoding, no multipart and no extra headers.
    EXPECT_TRUE(c.request.needsAuthorization());
    EXPECT_FALSE(c.request.isEncodable());
    EXPECT_FALSE(c.request.isMultipart());
    EXPECT_TRUE(c.request.headers().empty());
  }
}

TEST(RegisterUpdateDependenciesTest, EveryUseCaseSharesTheOneRepositoryOverTheRequestManager) {
  auto& container = DIContainer::shared();
  // Emptied first so that entries left by other tests do not change what resolves below.
  container.removeAll();
  auto manager = std::make_shared<RequestManager>(nullptr, nullptr);
  // Registered before the fill; the check after the cast shows the repository holds this manager.
  container.registerService<RequestManagerProtocol>(manager, "RequestManagerProtocol");
  registerUpdateDependencies();
  // Resolved by name and cast to the implementation so its manager can be read.
  auto repository =
      std::dynamic_pointer_cast<UpdateRerpositoryImpl>(container.resolve<UpdateRerpository>("UpdateRerpository"));
  ASSERT_TRUE(repository);
  EXPECT_EQ(repository->requestManager(), manager);
  // same compares a use case's repository with the one resolved above; all twelve use cases below
  // must share it.
  const auto same = [&](const auto& useCase) { return useCase->repository() == repository; };
  EXPECT_TRUE(same(container.resolve<GetUpdateConfigurationsUseCase>("GetUpdateConfigurationsUseCase")));
  EXPECT_TRUE(same(container.resolve<GetUpdateAuthenticationTypeUseCase>("GetUpdateAuthenticationTypeUseCase")));
  EXPECT_TRUE(same(container.resolve<InitializeUpdateRequestUseCase>("InitializeUpdateRequestUseCase")));
  EXPECT_TRUE(same(container.resolve<ValidateUpdateAuthenticationSecurityQuestionUseCase>(
      "ValidateUpdateAuthenticationSecurityQuestionUseCase")));
  EXPECT_TRUE(same(container.resolve<GetUpdateAuthenticationSecurityQuestionUseCase>(
      "GetUpdateAuthenticationSecurityQuestionUseCase")));
  EXPECT_TRUE(
      same(container.resolve<UpdateAuthenticateUsingSameUDIDUseCase>("UpdateAuthenticateUsingSameUDIDUseCase")));
  EXPECT_TRUE(same(container.resolve<UpdateAuthenticateFaceUseCase>("UpdateAuthenticateFaceUseCase")));
  EXPECT_TRUE(
      same(container.resolve<SendUpdateAuthenticationEmailOtpUseCase>("SendUpdateAuthenticationEmailOtpUseCase")));
  EXPECT_TRUE(
      same(container.resolve<VerifyUpdateAuthenticationEmailOtpUseCase>("VerifyUpdateAuthenticationEmailOtpUseCase")));
  EXPECT_TRUE(same(container.resolve<PasswordUpdateAuthenticationUseCase>("PasswordUpdateAuthenticationUseCase")));
  EXPECT_TRUE(
      same(container.resolve<VerifyUpdateAuthenticationPhoneOtpUseCase>("VerifyUpdateAuthenticationPhoneOtpUseCase")));
  EXPECT_TRUE(
      same(container.resolve<SendUpdateAuthenticationPhoneOtpUseCase>("SendUpdateAuthenticationPhoneOtpUseCase")));

  // A second fill makes new entries.
  registerUpdateDependencies();
  // After the second fill the name resolves to a different repository from the first.
  EXPECT_NE(container.resolve<UpdateRerpository>("UpdateRerpository"), repository);
  // Emptied again so the next test starts without these entries.
  container.removeAll();
}

}  // namespace
}  // namespace talvex
