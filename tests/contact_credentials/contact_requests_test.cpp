// The phone and e-mail steps' server calls as descriptions (method, path, body), the decoding of
// their reply records, and what their registrations put into the registry.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/networking/api/internal/reply_decoder_json.h"
#include "TalvexFramework/steps/contact_credentials/email_verification/email_verification_request.h"
#include "TalvexFramework/steps/contact_credentials/email_verification/email_verification_use_cases.h"
#include "TalvexFramework/steps/contact_credentials/email_verification/internal/email_verification_models_json.h"
#include "TalvexFramework/steps/contact_credentials/email_verification/register_email_verification_dependencies.h"
#include "TalvexFramework/steps/contact_credentials/mobile_verification/internal/mobile_verification_models_json.h"
#include "TalvexFramework/steps/contact_credentials/mobile_verification/mobile_verficiation_request.h"
#include "TalvexFramework/steps/contact_credentials/mobile_verification/mobile_verification_use_cases.h"
#include "TalvexFramework/steps/contact_credentials/mobile_verification/register_mobile_verification_dependencies.h"
#include "gateway/scenario.h"
#include "support/contact_steps_support.h"

namespace talvex {
namespace {

using nlohmann::json;

// The body as JSON, or null for a request without one.
json bodyOf(const RequestProtocol& request) {
  // `parameters()` returns a variant; only the `Parameters` alternative counts as a body, and
  // every other alternative gives null, which the body-less cases below expect.
  const auto parameters = request.parameters();
  const auto* map = std::get_if<Parameters>(&parameters);
  if (!map) return nullptr;
  json body = json::object();
  // Reads each value through `text()`; every request compared here sends only text fields.
  for (const auto& [key, value] : *map) body[key] = *value.text();
  return body;
}

// Besides method, path and body, every call must need authorization, be neither encodable nor
// multipart, and carry no query items or headers.
TEST(ContactRequestsTest, EachCallHasItsMethodPathAndTextBody) {
  // `request` is a reference, so the `phone` and `email` arrays declared below must outlive
  // `expected`; they do, since all three share this scope.
  struct Case {
    const RequestProtocol& request;
    const char* method;
    const char* path;
    json body;
  };
  using Phone = MobileVerficiationRequest;
  using Email = EmailVerificationRequest;
  // The expected bodies show that inputs pass through untouched: the empty country code is sent as
  // "code": "" and " 0100 " keeps its spaces. `value` is sent under the key "phoneNumber".
  const Phone phone[] = {Phone::addPhoneNumber({.countryCode = "", .phoneNumber = " 0100 "}),
                         Phone::submitOtp({.otp = "123456"}),
                         Phone::setDefault({.value = "0100"}),
                         Phone::deletePhone({.value = "0101"}),
                         Phone::getCountries(),
                         Phone::sendOtp(),
                         Phone::getVerifiedPhones(),
                         Phone::approvePhones()};
  const Email email[] = {Email::addEmail("A@b.co "),   Email::submitOtp("654321"), Email::setDefault("a@b.co"),
                         Email::deleteEmail("c@d.co"), Email::sendOtp(),           Email::getVerifiedEmails(),
                         Email::approveEmails()};
  const std::vector<Case> expected = {
      {phone[0], "POST", "/onboarding/PhoneInfo", {{"code", ""}, {"phoneNumber", " 0100 "}}},
      {phone[1], "POST", "/onboarding/PhoneInfo/ValidateOTP", {{"otp", "123456"}}},
      {phone[2], "POST", "/onboarding/PhoneInfo/SetDefault", {{"phoneNumber", "0100"}}},
      {phone[3], "POST", "/onboarding/PhoneInfo/Delete", {{"phoneNumber", "0101"}}},
      {phone[4], "GET", "/Lookups/Countries", nullptr},
      {phone[5], "POST", "/onboarding/PhoneInfo/SendOtp", nullptr},
      {phone[6], "GET", "/onboarding/PhoneInfo/GetVerifiedPhones", nullptr},
      {phone[7], "POST", "/onboarding/PhoneInfo/Approve", nullptr},
      {email[0], "POST", "/onboarding/EmailInfo", {{"email", "A@b.co "}}},
      {email[1], "POST", "/onboarding/EmailInfo/ValidateOTP", {{"otp", "654321"}}},
      {email[2], "POST", "/onboarding/EmailInfo/SetDefault", {{"email", "a@b.co"}}},
      {email[3], "POST", "/onboarding/EmailInfo/Delete", {{"email", "c@d.co"}}},
      {email[4], "POST", "/onboarding/EmailInfo/SendOtp", nullptr},
      {email[5], "GET", "/onboarding/EmailInfo/GetVerifiedEmails", nullptr},
      {email[6], "POST", "/onboarding/EmailInfo/Approve", nullptr},
  };
  for (const auto& c : expected) {
    // The method is derived from `isPost()` alone, so any request that is not a POST counts as
    // "GET".
    EXPECT_EQ(c.request.isPost() ? "POST" : "GET", std::string(c.method)) << c.path;
    EXPECT_EQ(c.request.path(), c.path);
    EXPECT_EQ(bodyOf(c.request), c.body) << c.path;
    EXPECT_TRUE(c.request.needsAuthorization()) << c.path;
    EXPECT_FALSE(c.request.isEncodable() || c.request.isMultipart()) << c.path;
    EXPECT_TRUE(c.request.queryItems().empty() && c.request.headers().empty()) << c.path;
  }
}

// Country records ignore unknown keys ("extra"), treat a null `id` as absent and leave missing
// fields at their defaults. A value of the wrong type, such as a numeric code, fails the whole
// list. Encoding writes only the fields that are present, so `id` 4 and `code` "1" give exactly
// two keys.
TEST(ContactRequestsTest, CountriesReadWhatIsPresentAndContactListsNeedBothKeys) {
  auto countries = decodeReply<std::vector<CountryModel>>(
      R"([{"name": "Egypt", "code": "20", "extra": 1}, {"id": null, "phoneNumberRegex": "^5$"}])");
  ASSERT_TRUE(countries);
  EXPECT_EQ(*countries, (std::vector<CountryModel>{{.name = "Egypt", .code = "20"}, {.phoneNumberRegex = "^5$"}}));
  EXPECT_FALSE(decodeReply<std::vector<CountryModel>>(R"([{"code": 20}])"));  // a wrong type still fails
  EXPECT_EQ(json(CountryModel{.id = 4, .code = "1"}), (json{{"id", 4}, {"code", "1"}}));

  struct Case {
    const char* body;
    bool decodes;
  };
  // A verified-phone list needs both keys in every element, with `isDefault` a real boolean. An
  // empty array decodes, while a bare object in place of an array does not.
  for (const Case& c :
       {Case{"[]", true}, Case{R"([{"phoneNumber": "0100", "isDefault": true}])", true},
        Case{R"([{"phoneNumber": "0100"}])", false}, Case{R"([{"phoneNumber": "0100", "isDefault": "true"}])", false},
        Case{R"({"phoneNumber": "0100", "isDefault": true})", false}}) {
    EXPECT_EQ(decodeReply<std::vector<VerifiedPhone>>(c.body).has_value(), c.decodes) << c.body;
  }
  auto emails = decodeReply<std::vector<VerifiedEmail>>(
      R"([{"email": "a@b.co", "isDefault": false}, {"email": "c@d.co", "isDefault": true}])");
  ASSERT_TRUE(emails);
  EXPECT_EQ(*emails, (std::vector<VerifiedEmail>{{"a@b.co", false}, {"c@d.co", true}}));
  // One incomplete element is enough to reject the whole e-mail list.
  EXPECT_FALSE(decodeReply<std::vector<VerifiedEmail>>(R"([{"email": "a@b.co", "isDefault": false}, {"email": "x"}])"));
}

// Each registration call installs a fresh `GetCountriesUseCase`. The e-mail registration also
// replaces the e-mail repository, yet its countries use case is built over the phone step's
// repository, as the later checks show.
TEST(ContactRequestsTest, TheEmailRegistrationReplacesTheCountryLookupOverThePhoneRepository) {
  testing::registerAnsweredContactSteps();
  auto& registry = DIContainer::shared();
  auto phoneRepository = registry.resolve<MobileVerificationRepository>("MobileVerificationRepository");
  auto emailRepository = registry.resolve<EmailVerificationRepository>("EmailVerificationRepository");
  auto countries = registry.resolve<GetCountriesUseCase>("GetCountriesUseCase");
  // These are `shared_ptr` comparisons, so they check identity, not equal contents.
  EXPECT_EQ(countries->repository(), phoneRepository);
  registerMobileVerificationDependencies();
  auto phoneCountries = registry.resolve<GetCountriesUseCase>("GetCountriesUseCase");
  EXPECT_NE(phoneCountries, countries);
  registerEmailVerificationDependencies();
  EXPECT_NE(registry.resolve<GetCountriesUseCase>("GetCountriesUseCase"), phoneCountries);
  // Every use case of a step shares its step's one repository.
  const auto newPhone = registry.resolve<MobileVerificationRepository>("MobileVerificationRepository");
  const auto newEmail = registry.resolve<EmailVerificationRepository>("EmailVerificationRepository");
  EXPECT_EQ(registry.resolve<SubmitMobileOtpUseCase>("SubmitMobileOtpUseCase")->repository(), newPhone);
  EXPECT_EQ(registry.resolve<DeletePhoneUseCase>("DeletePhoneUseCase")->repository(), newPhone);
  EXPECT_EQ(registry.resolve<GetCountriesUseCase>("GetCountriesUseCase")->repository(), newPhone);
  EXPECT_EQ(registry.resolve<DeleteEmailUseCase>("DeleteEmailUseCase")->repository(), newEmail);
  EXPECT_EQ(registry.resolve<AddEmailAddressUseCase>("AddEmailAddressUseCase")->repository(), newEmail);
  EXPECT_NE(emailRepository, newEmail);
  // The registry is process-wide; emptying it keeps these registrations out of later tests.
  DIContainer::shared().removeAll();
}

TEST(ContactRequestsDeathTest, ARegistrationWithoutTheRequestManagerIsAFatalTrap) {
  DIContainer::shared().removeAll();
  // With the registry emptied above, each registration stops the process with a message naming the
  // missing `RequestManagerProtocol`. The death check runs it in a child process, so the test
  // itself goes on.
  EXPECT_DEATH(registerMobileVerificationDependencies(), "RequestManagerProtocol");
  EXPECT_DEATH(registerEmailVerificationDependencies(), "RequestManagerProtocol");
}

}  // namespace
}  // namespace talvex

namespace talvex {
namespace {

// The failure scenarios of these steps (gateway/scenarios/contacts) are scenario files the gateway
// takes; the source tree is the one whose bundle the tests use.
TEST(ContactScenariosTest, EveryScenarioFileOfTheStepsParses) {
  const char* bundle = std::getenv("TALVEX_BUNDLE_DIR");
  ASSERT_TRUE(bundle);
  // The scenario folder is found two directory levels above the bundle path.
  const auto folder = std::filesystem::path(bundle).parent_path().parent_path() / "gateway/scenarios/contacts";
  int files = 0;
  // Every directory entry is counted and must parse, whatever its extension; on failure `fromFile`
  // fills `error` for the message.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::string error;
    EXPECT_TRUE(gateway::Scenario::fromFile(entry.path(), &error)) << entry.path() << ": " << error;
    ++files;
  }
  // Requiring at least five files keeps a wrong or empty folder from passing with no checks.
  EXPECT_GE(files, 5);
}

}  // namespace
}  // namespace talvex
