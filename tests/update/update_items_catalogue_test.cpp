// The update items' calls as they go on the wire (the password and device cases of UpdateRequest,
// every case of the phone and e-mail enumerations), the add replies, and the items' registry
// entries: each key of the three update modules over its module's one repository.
#include <string>
#include <variant>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/flows/update/hub/register_update_dependencies.h"
#include "TalvexFramework/flows/update/hub/update_request.h"
#include "TalvexFramework/flows/update/items/update_email_use_cases.h"
#include "TalvexFramework/flows/update/items/update_password_device_use_cases.h"
#include "TalvexFramework/flows/update/items/update_phone_use_cases.h"
#include "TalvexFramework/networking/errors/talvex_error.h"
#include "TalvexFramework/networking/request/internal/parameter_value_json.h"
#include "TalvexFramework/networking/token/request_manager.h"

namespace talvex {
namespace {

using Json = nlohmann::json;

// Turns a request's parameters into JSON for comparison: a `std::monostate` variant means the
// request carries no body and yields JSON null, matching a `WireCase` whose `body` is `nullptr`;
// otherwise the `Parameters` alternative is converted through `ParameterValue`.
Json bodyOf(const RequestProtocol& request) {
  const auto parameters = request.parameters();
  if (std::holds_alternative<std::monostate>(parameters)) return nullptr;
  Json body = ParameterValue(std::get<Parameters>(parameters));
  return body;
}

// One expected wire shape: the request, its method (`post` true for POST), its path, its query
// items and its body. The loop in the test below checks each case against it.
struct WireCase {
  const char* name;
  std::shared_ptr<RequestProtocol> request;
  bool post;
  std::string path;
  QueryItems query;
  Json body;  // null: no body
};

// Moves a concrete request into a `shared_ptr<RequestProtocol>`, so requests of different types
// can sit in one `WireCase` vector.
template <class T>
std::shared_ptr<RequestProtocol> held(T request) {
  return std::make_shared<T>(std::move(request));
}

// Some calls carry their id only in the query, as a string: "phone send" and "email send" put
// `{"id", "7"}` and `{"id", "9"}` there and have no body. The validate calls put `id` in the body
// as a number.
TEST(UpdateItemsRequestTest, PasswordDeviceAndContactCallsOnTheWire) {
  using Phone = UpdateMobileVerificationRequest;
  using Email = UpdateEmailVerificationRequest;
  // The "password" case gives two different passwords, and both go out as given, so the request
  // itself does not compare them. The device case keeps an empty `imei` as "" rather than dropping
  // the key. `oldPhoneNumber` appears in the body only in the case that sets it.
  const std::vector<WireCase> cases = {
      {"password",
       held(UpdateRequest::submitUpdatePassword({.newPassword = "Ab1!xy", .confirmPassword = "Ab1!xz"})),
       true,
       "/update/UpdatePasswordInfo/Update",
       {},
       {{"newPassword", "Ab1!xy"}, {"confirmedPassword", "Ab1!xz"}}},
      {"device",
       held(UpdateRequest::updateDeviceUDID({.deviceModel = "iPhone 15", .manufacturerName = "iOS", .imei = ""})),
       true,
       "/update/UpdateDeviceInfo/Update",
       {},
       {{"deviceModel", "iPhone 15"}, {"manufacturerName", "iOS"}, {"imei", ""}}},
      {"phone add",
       held(Phone::add("20", "01098765432")),
       true,
       "/update/UpdatePhoneInfo/Add",
       {},
       {{"code", "20"}, {"phoneNumber", "01098765432"}}},
      {"phone send", held(Phone::sendOtp(7)), true, "/update/UpdatePhoneInfo/SendOTP", {{"id", "7"}}, nullptr},
      {"phone check",
       held(Phone::validateOtp({.otp = "012345", .id = 7})),
       true,
       "/update/UpdatePhoneInfo/ValidateOTP",
       {},
       {{"otp", "012345"}, {"id", 7}}},
      {"phone check with old",
       held(Phone::validateOtp({.otp = "1", .id = 2, .oldPhoneNumber = "0101"})),
       true,
       "/update/UpdatePhoneInfo/ValidateOTP",
       {},
       {{"otp", "1"}, {"id", 2}, {"oldPhoneNumber", "0101"}}},
      {"phone default",
       held(Phone::makeDefault("0101")),
       true,
       "/update/UpdatePhoneInfo/MakeDefault",
       {},
       {{"phoneNumber", "0101"}}},
      {"phone delete",
       held(Phone::archive("0101")),
       true,
       "/update/UpdatePhoneInfo/Archieve",
       {},
       {{"phoneNumber", "0101"}}},
      {"phone list",
       held(Phone::getApplicantPhones()),
       false,
       "/update/UpdatePhoneInfo/GetApplicantPhones",
       {},
       nullptr},
      {"email add", held(Email::add("a@b.co")), true, "/update/UpdateEmailInfo/Add", {}, {{"email", "a@b.co"}}},
      {"email send", held(Email::sendOtp(9)), true, "/update/UpdateEmailInfo/SendOTP", {{"id", "9"}}, nullptr},
      {"email check",
       held(Email::validateOtp({.otp = "123456", .id = 9})),
       true,
       "/update/UpdateEmailInfo/ValidateOTP",
       {},
       {{"otp", "123456"}, {"id", 9}}},
      {"email default",
       held(Email::makeDefault("a@b.co")),
       true,
       "/update/UpdateEmailInfo/MakeDefault",
       {},
       {{"email", "a@b.co"}}},
      {"email delete",
       held(Email::archive("a@b.co")),
       true,
       "/update/UpdateEmailInfo/Archieve",
       {},
       {{"email", "a@b.co"}}},
      {"email list",
       held(Email::getApplicantEmails()),
       false,
       "/update/UpdateEmailInfo/GetApplicantEmails",
       {},
       nullptr},
  };
  // Apart from method, path, query and body, every case must also need authorization, be neither
  // encodable nor multipart, and add no headers of its own.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.request->isPost(), c.post);
    EXPECT_EQ(c.request->path(), c.path);
    EXPECT_EQ(c.request->queryItems(), c.query);
    EXPECT_EQ(bodyOf(*c.request), c.body);
    EXPECT_TRUE(c.request->needsAuthorization());
    EXPECT_FALSE(c.request->isEncodable());
    EXPECT_FALSE(c.request->isMultipart());
    EXPECT_TRUE(c.request->headers().empty());
  }
}

TEST(RegisterUpdateItemsTest, EachModulesUseCasesShareItsOneRepositoryOverTheRequestManager) {
  auto& container = DIContainer::shared();
  // The container is a process-wide singleton. It is emptied first so that registrations from
  // earlier tests cannot satisfy the resolves below, and emptied again at the end.
  container.removeAll();
  // The manager is built with two nulls. The test only compares it by pointer, at 665 and 679.
  auto manager = std::make_shared<RequestManager>(nullptr, nullptr);
  // This registration comes before the module registrations, because the repositories are later
  // expected to hold this exact instance.
  container.registerService<RequestManagerProtocol>(manager, "RequestManagerProtocol");
  registerUpdateDependencies();
  registerUpdateMobileVerificationDependencies();
  registerUpdateEmailVerificationDependencies();

  // The key strings must match the registration strings exactly, including the spelling used here.
  auto update = container.resolve<UpdateRerpository>("UpdateRerpository");
  EXPECT_EQ(container.resolve<SubmitUpdatePasswordUseCase>("SubmitUpdatePasswordUseCase")->repository(), update);
  EXPECT_EQ(container.resolve<UpdateDeviceUDIDUseCase>("UpdateDeviceUDIDUseCase")->repository(), update);

  // The cast to the concrete implementation is needed to reach `requestManager()`. The `ASSERT`
  // stops the test if another implementation was registered under that key.
  auto phones = std::dynamic_pointer_cast<UpdateMobileVerificationRepositoryImpl>(
      container.resolve<UpdateMobileVerificationRepository>("UpdateMobileVerificationRepository"));
  ASSERT_TRUE(phones);
  EXPECT_EQ(phones->requestManager(), manager);
  // Compares `shared_ptr`s, so an equal but separate repository would fail; each use case must
  // share the module's single instance.
  const auto phone = [&](const auto& useCase) { return useCase->repository() == phones; };
  EXPECT_TRUE(phone(container.resolve<UpdateAddPhoneNumberUseCase>("UpdateAddPhoneNumberUseCase")));
  EXPECT_TRUE(phone(container.resolve<UpdateGetCountriesUseCase>("UpdateGetCountriesUseCase")));
  EXPECT_TRUE(phone(container.resolve<UpdateSubmitMobileOtpUseCase>("UpdateSubmitMobileOtpUseCase")));
  EXPECT_TRUE(phone(container.resolve<UpdateGetVerifiedPhonesUseCase>("UpdateGetVerifiedPhonesUseCase")));
  EXPECT_TRUE(phone(container.resolve<UpdateSetDefaultPhoneUseCase>("UpdateSetDefaultPhoneUseCase")));
  EXPECT_TRUE(phone(container.resolve<UpdateSendPhoneOtpUseCase>("UpdateSendPhoneOtpUseCase")));
  EXPECT_TRUE(phone(container.resolve<UpdateDeletePhoneUseCase>("UpdateDeletePhoneUseCase")));
  EXPECT_TRUE(phone(container.resolve<UpdatePhoneNumberUseCase>("UpdatePhoneNumberUseCase")));

  auto emails = std::dynamic_pointer_cast<UpdateEmailVerificationRepositoryImpl>(
      container.resolve<UpdateEmailVerificationRepository>("UpdateEmailVerificationRepository"));
  ASSERT_TRUE(emails);
  EXPECT_EQ(emails->requestManager(), manager);
  const auto email = [&](const auto& useCase) { return useCase->repository() == emails; };
  EXPECT_TRUE(email(container.resolve<UpdateSendEmailOtpUseCase>("UpdateSendEmailOtpUseCase")));
  EXPECT_TRUE(email(container.resolve<UpdateDeleteEmailUseCase>("UpdateDeleteEmailUseCase")));
  EXPECT_TRUE(email(container.resolve<UpdateSubmitEmailOtpUseCase>("UpdateSubmitEmailOtpUseCase")));
  EXPECT_TRUE(email(container.resolve<UpdateGetVerifiedEmailsUseCase>("UpdateGetVerifiedEmailsUseCase")));
  EXPECT_TRUE(email(container.resolve<UpdateEmailUseCase>("UpdateEmailUseCase")));
  EXPECT_TRUE(email(container.resolve<UpdateSetDefaultEmailUseCase>("UpdateSetDefaultEmailUseCase")));
  EXPECT_TRUE(email(container.resolve<UpdateAddEmailUseCase>("UpdateAddEmailUseCase")));

  // The two calls the gateway does not offer fail at once with a message, sending nothing.
  platform::ErrorPtr failure;
  // Runs the use case with an empty input. The completion handler records the error, and any value
  // fails the test. `failure` is read right after `sink` returns, so the error has to arrive
  // before that, without a request being sent.
  auto phoneRun = container.resolve<UpdatePhoneNumberUseCase>("UpdatePhoneNumberUseCase")
                      ->execute({})
                      .sink([&](const platform::reactive::Completion& done) { failure = done.error(); },
                            [](const UpdateAddPhoneNumberResponseModel&) { ADD_FAILURE() << "a value came"; });
  // The error must be exactly an `UnExpectedError` whose message is the key "unExpectedError", not
  // just any failure.
  auto unexpected = std::dynamic_pointer_cast<const UnExpectedError>(failure);
  ASSERT_TRUE(unexpected);
  EXPECT_EQ(unexpected->message(), "unExpectedError");
  // Cleared so the e-mail check at 703 cannot pass on the phone run's leftover error.
  failure.reset();
  auto emailRun = container.resolve<UpdateEmailUseCase>("UpdateEmailUseCase")
                      ->execute({})
                      .sink([&](const platform::reactive::Completion& done) { failure = done.error(); },
                            [](const EmptyResponseModel&) { ADD_FAILURE() << "a value came"; });
  EXPECT_TRUE(std::dynamic_pointer_cast<const UnExpectedError>(failure));

  // A second fill makes new entries.
  registerUpdateMobileVerificationDependencies();
  // Registering the module again puts a fresh repository under the same key, so it must differ
  // from the earlier `phones` instance.
  EXPECT_NE(container.resolve<UpdateMobileVerificationRepository>("UpdateMobileVerificationRepository"), phones);
  // Leaves the shared container empty, so later tests do not resolve this test's entries.
  container.removeAll();
}

}  // namespace
}  // namespace talvex
