// The authentication mode walked as an applicant walks it, in the local and the staging
// environment: every check of the level of trust in the gateway's order, the steps without a
// screen between and after them, and the bodies the gateway receives.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TalvexFramework/core/localization/text_constants.h"
#include "TalvexFramework/flows/authentication_forget/email_authentication_view_controller.h"
#include "TalvexFramework/flows/authentication_forget/face_authentication_view_controller.h"
#include "TalvexFramework/flows/authentication_forget/location_authentication_view_controller.h"
#include "TalvexFramework/flows/authentication_forget/national_id_or_passport_expiration_authentication_view_controller.h"
#include "TalvexFramework/flows/authentication_forget/password_authentication_view_controller.h"
#include "TalvexFramework/flows/authentication_forget/phone_authentication_view_controller.h"
#include "TalvexFramework/flows/authentication_forget/same_udid_authentication_view_controller.h"
#include "TalvexFramework/flows/authentication_forget/security_question_authentication_view_controller.h"
#include "authentication_forget/authentication_walk_support.h"
#include "platform/device/device.h"
#include "platform/foundation/base64.h"

namespace talvex::testing {
namespace {

using nlohmann::json;
namespace demo = gateway::demo;

constexpr const char* kPasswordRoute = "/authentication/PasswordAuthentication/VerifyPassword";
constexpr const char* kSendPhoneRoute = "/authentication/PhoneOtpAuthentication/SendPhoneOtp";
constexpr const char* kVerifyPhoneRoute = "/authentication/PhoneOtpAuthentication/VerifyPhoneOtp";
constexpr const char* kSendEmailRoute = "/authentication/EmailOtpAuthentication/SendEmailOtp";
constexpr const char* kVerifyEmailRoute = "/authentication/EmailOtpAuthentication/VerifyEmailOtp";
constexpr const char* kQuestionRoute = "/authentication/CheckSecurityQuestions/GetRandomQuestion";
constexpr const char* kAnswerRoute = "/authentication/CheckSecurityQuestions/Validate";
constexpr const char* kDeviceRoute = "/authentication/CheckDevice/CheckDeviceInfo";
constexpr const char* kExpiryRoute = "/authentication/NationalIdAndPassportExpiration/CheckNationIDAndPassportInfo";
constexpr const char* kLocationRoute = "/authentication/CheckLocationWithRange/CheckLocationInfo";
constexpr const char* kFaceRoute = "/authentication/UserFaceAuthentication/CheckUserFace";

// Each helper below first waits for its screen to be on top with nothing running over it, then
// acts only through reachable fields and buttons, so a step that never shows fails at the wait and
// not at a later tap.
class AuthenticationModeWalkTest : public AuthenticationWalkTest {
 protected:
  void enterPassword() {
    auto screen = waitForScreen<PasswordAuthenticationViewController>();
    ASSERT_TRUE(screen);
    type(screen->passwordTF.lock(), demo::kPassword);
    tap(screen->submitButton);
  }
  template <class Screen>
  void enterCode() {
    auto screen = waitForScreen<Screen>();
    ASSERT_TRUE(screen);
    type(screen->otpField(), demo::kOneTimeCode);
  }
  // The question comes from the gateway, so the answer is typed only once a question has been
  // chosen, and the shown question must be read-only.
  void answerQuestion() {
    auto screen = waitForScreen<SecurityQuestionAuthenticationViewController>();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitFor([&] { return screen->selectedQuestion().has_value(); }));
    EXPECT_EQ(screen->questionsTF.lock()->text, demo::kQuestion);
    EXPECT_FALSE(screen->questionsTF.lock()->isEnabled()) << "the question cannot be edited";
    type(screen->answerTF.lock(), demo::kAnswer);
    tap(screen->submitButton);
  }
  // The capture screen is presented over the face screen; the shutter is tapped only after
  // waitForCapture has seen it reachable.
  void captureFace() {
    auto screen = waitForScreen<FaceAuthenticationViewController>();
    ASSERT_TRUE(screen);
    auto capture = waitForCapture(screen);
    ASSERT_TRUE(capture);
    capture->captureButton()->tap();
    pump();
  }
  // Closing the success popup must dismiss the framework and report exactly one success, with no
  // document number or applicant id set in this mode, and no failure.
  void finishWithSuccess() {
    auto shown = waitForPopup();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->bodyText, texts::authenticatedSuccessfully());
    EXPECT_EQ(shown->firstButtonTitle, texts::continueText());
    tapFirst(shown);
    ASSERT_TRUE(waitFor([&] { return dismissed(); }));
    ASSERT_EQ(host_->successes.size(), 1u);
    EXPECT_FALSE(host_->successes[0].documentNumber());
    EXPECT_FALSE(host_->successes[0].applicantId());
    EXPECT_TRUE(host_->failures.empty());
  }
};

TEST_P(AuthenticationModeWalkTest, EveryCheckInTheGatewaysOrderToTheSuccessReport) {
  // Thirteen step entries, two of them null and one id given twice, yield the eleven check routes
  // expected below; the null entries and the repeat add no route of their own.
  useSteps({7, 9, 6, 4, std::nullopt, 3, 10, 2, 5, 8, 1, 9, std::nullopt});
  start();
  enterPassword();
  enterCode<PhoneAuthenticationViewController>();
  enterCode<EmailAuthenticationViewController>();
  answerQuestion();
  captureFace();
  finishWithSuccess();

  // checkRoutes keeps only "/authentication/" routes without the initialize call, so this list is
  // the checks alone, in the order they were sent.
  EXPECT_EQ(checkRoutes(), (std::vector<std::string>{kDeviceRoute, kExpiryRoute, kPasswordRoute, kSendPhoneRoute,
                                                     kVerifyPhoneRoute, kSendEmailRoute, kVerifyEmailRoute,
                                                     kQuestionRoute, kAnswerRoute, kLocationRoute, kFaceRoute}));
  const auto vendorId = platform::device::UIDevice::current().identifierForVendor();
  ASSERT_TRUE(vendorId);
  // The device check sends the vendor identifier under the key "imei", with "isFromWeb" false.
  EXPECT_EQ(bodyOf(requestsTo(kDeviceRoute).at(0)), (json{{"imei", vendorId->uuidString()}, {"isFromWeb", false}}));
  // The expiry check is a POST that carries nothing.
  EXPECT_TRUE(requestsTo(kExpiryRoute).at(0).body.empty()) << "the expiry check has no body";
  EXPECT_EQ(requestsTo(kExpiryRoute).at(0).method, "POST");
  EXPECT_EQ(bodyOf(requestsTo(kPasswordRoute).at(0)), (json{{"password", demo::kPassword}}));
  // Sending a phone or email code and fetching the question are GETs with no body.
  for (const char* route : {kSendPhoneRoute, kSendEmailRoute, kQuestionRoute}) {
    EXPECT_EQ(requestsTo(route).at(0).method, "GET") << route;
    EXPECT_TRUE(requestsTo(route).at(0).body.empty()) << route;
  }
  EXPECT_EQ(bodyOf(requestsTo(kVerifyPhoneRoute).at(0)), (json{{"otp", demo::kOneTimeCode}}));
  EXPECT_EQ(bodyOf(requestsTo(kVerifyEmailRoute).at(0)), (json{{"otp", demo::kOneTimeCode}}));
  EXPECT_EQ(bodyOf(requestsTo(kAnswerRoute).at(0)),
            (json{{"securityQuestionId", demo::kQuestionId}, {"answer", demo::kAnswer}}));
  // The coordinates go as decimal strings, not JSON numbers.
  EXPECT_EQ(bodyOf(requestsTo(kLocationRoute).at(0)), (json{{"latitude", "30.0444"}, {"longitude", "31.2357"}}));
  // The natural face only, as the Base64 text of a JPEG, without scores or video.
  const json face = bodyOf(requestsTo(kFaceRoute).at(0));
  // Only one key, "image", is sent: the smile picture, scores and video path that
  // FaceCaptureSource supplies are all left out.
  ASSERT_EQ(face.size(), 1u) << face.dump();
  const auto jpeg = platform::foundation::base64Decoded(face.at("image").get<std::string>());
  ASSERT_TRUE(jpeg && jpeg->size() > 2);
  // 0xFF 0xD8 is the JPEG start-of-image marker, so the decoded Base64 is taken to be a JPEG.
  EXPECT_EQ((*jpeg)[0], 0xFF);
  EXPECT_EQ((*jpeg)[1], 0xD8);
  for (const auto& request : gateway_->requests()) {
    if (request.route.starts_with("/authentication/")) {
      // Every check carries the first token the gateway issued as a Bearer header.
      EXPECT_EQ(request.header("Authorization"), "Bearer " + gateway_->issuedTokens().at(0)) << request.route;
      // A run with no environment (local) sends plain requests; the staging run sends secure ones.
      EXPECT_EQ(request.secure, environment().has_value()) << request.route;
    }
  }
}

TEST_P(AuthenticationModeWalkTest, AStepWithoutAScreenAfterTheLastScreenDoesNotHoldTheEndBack) {
  // After the password screen the remaining entries, including one without a kind, bring no
  // screen; the walk must still reach the success popup, and the password check is the only route
  // called.
  useSteps({4, 10, std::nullopt, 9});
  start();
  enterPassword();
  finishWithSuccess();
  EXPECT_EQ(checkRoutes(), std::vector<std::string>{kPasswordRoute});
}

// nullopt names the run "local" and staging names it "staging"; environment() returns the
// parameter, so the same tests cover both.
INSTANTIATE_TEST_SUITE_P(Environments, AuthenticationModeWalkTest,
                         ::testing::Values(std::nullopt, std::optional(TalvexEnviroment::staging)),
                         [](const auto& info) { return info.param ? std::string("staging") : std::string("local"); });

}  // namespace
}  // namespace talvex::testing
