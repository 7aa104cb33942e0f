// The e-mail step as an applicant walks it against the gateway's encrypted port: address
// validation, the confirmation, a failed add and a failed code request, the code screen, the
// verified list with a further address added through "skip", and the end of onboarding.
#include <gtest/gtest.h>

#include "TalvexFramework/core/bundle/storyboards.h"
#include "TalvexFramework/steps/contact_credentials/email_verification/add_email_view_controller.h"
#include "TalvexFramework/steps/contact_credentials/email_verification/email_otp_verification_view_controller.h"
#include "TalvexFramework/steps/contact_credentials/email_verification/manage_emails_view_controller.h"
#include "contact_credentials/contact_steps_test_support.h"

namespace talvex::testing {
namespace {

using nlohmann::json;

class EmailStepTest : public ContactStepsTest {
 protected:
  std::shared_ptr<EmailOtpVerificationViewController> submitAddress(AddEmailViewController& screen,
                                                                    const std::string& address) {
    type(screen.emailTF.lock(), address);
    EXPECT_TRUE(tap(screen.submitButton.lock()));
    auto confirm = waitForPopup();
    EXPECT_EQ(confirm->bodyText, " Are you sure you want to send the OTP to this email?\n " + address);
    tapFirst(confirm);
    return waitForScreen<EmailOtpVerificationViewController>();
  }
  static std::vector<std::pair<std::string, bool>> rowsOf(ManageEmailsViewController& list) {
    std::vector<std::pair<std::string, bool>> rows;
    for (const auto& email : std::static_pointer_cast<ManageEmailsViewModel>(list.contactsViewModel())->emailsList()) {
      rows.emplace_back(email.email, email.isDefault);
    }
    return rows;
  }
};

TEST_F(EmailStepTest, AnApplicantConfirmsAnAddressSkipsASecondAndFinishesOnboarding) {
  useScenario(R"({"requireToken": false, "routes": {"/onboarding/EmailInfo/SendOtp":
      {"status": 400, "body": {"message": "Mail service unavailable"}}}})");
  startSteps({StepType::emailOtp}, TalvexEnviroment::staging);
  auto entry = waitForScreen<AddEmailViewController>();
  EXPECT_TRUE(entry->backImageButton.lock()->isHidden());
  auto field = entry->emailTF.lock();

  // Refused addresses show their message and send nothing.
  struct Case {
    const char* address;
    const char* message;
  };
  for (const Case& c : {Case{"", "Mail is required"}, Case{"a@b", "Invalid mail"},
                        Case{"a..b@example.com", "Invalid mail"}, Case{"a@example.c", "Invalid mail"}}) {
    type(field, c.address);
    ASSERT_TRUE(tap(entry->submitButton.lock()));
    pump();
    EXPECT_FALSE(popup()) << c.address;
    EXPECT_EQ(field->errorLabel->text, c.message) << c.address;
  }
  EXPECT_EQ(countOf("/onboarding/EmailInfo"), 0u);

  // The add succeeds but the code request fails: its message, and the screen stays. A new
  // submit adds the address again, then asks for the code again.
  const std::string address = "first.last+tag@mail-2.example.co";
  type(field, address);
  EXPECT_EQ(field->errorLabel->text, "");
  ASSERT_TRUE(tap(entry->submitButton.lock()));
  tapFirst(waitForPopup());
  auto failed = waitForPopup();
  EXPECT_EQ(failed->bodyText, "Mail service unavailable");
  advance(1);
  ASSERT_TRUE(tap(failed->closeButton.lock()));
  advance(1);
  EXPECT_EQ(navigation_->topViewController(), entry);
  useScenario(R"({"requireToken": false})");
  auto code = submitAddress(*entry, address);
  EXPECT_EQ(bodiesOf("/onboarding/EmailInfo"), (std::vector<json>(2, json{{"email", address}})));
  EXPECT_EQ(countOf("/onboarding/EmailInfo/SendOtp"), 2u);
  EXPECT_EQ(code->emailLbl.lock()->text, address);
  EXPECT_EQ(code->messageSentLbl.lock()->text, "OTP has been sent to your mail");

  // A wrong code shows the gateway's message; the right one opens the list.
  type(code->otpField(), "999999");
  waitForPopup();
  ASSERT_TRUE(tap(popup()->closeButton.lock()));
  advance(1);
  type(code->otpField(), "123456");
  auto list = waitForScreen<ManageEmailsViewController>();
  waitForLoaded(*list);
  EXPECT_EQ(rowsOf(*list), (std::vector<std::pair<std::string, bool>>{{address, true}}));
  EXPECT_EQ(bodiesOf("/onboarding/EmailInfo/ValidateOTP").back(), (json{{"otp", "123456"}}));

  // A further address: back button shown; "Skip" pushes a new list at once, the address unconfirmed.
  ASSERT_TRUE(tap(list->addEmailButton.lock()));
  auto again = waitForScreen<AddEmailViewController>();
  EXPECT_FALSE(again->backImageButton.lock()->isHidden());
  auto second = submitAddress(*again, "second@example.com");
  auto skip = second->resendButton.lock();
  EXPECT_EQ(skip->title(platform::ui::UIControlState::normal), "Skip");
  EXPECT_TRUE(second->resendLbl.lock()->isHidden());
  // Once the countdown ends the resend control shows; a resend disables "Skip" until the next end.
  advanceSeconds(61);
  EXPECT_FALSE(second->resendLbl.lock()->isHidden());
  ASSERT_TRUE(tap(second->resendLbl.lock()));
  waitFor([&] { return countOf("/onboarding/EmailInfo/SendOtp") == 4; }, "the resend");
  waitForLoaded(*second);
  EXPECT_FALSE(skip->isEnabled());
  EXPECT_TRUE(second->resendLbl.lock()->isHidden());
  advanceSeconds(61);
  EXPECT_TRUE(skip->isEnabled());
  const auto checks = countOf("/onboarding/EmailInfo/ValidateOTP");
  ASSERT_TRUE(tap(skip));
  auto secondList = waitForScreen<ManageEmailsViewController>();
  waitForLoaded(*secondList);
  EXPECT_EQ(countOf("/onboarding/EmailInfo/ValidateOTP"), checks);
  EXPECT_EQ(rowsOf(*secondList), (std::vector<std::pair<std::string, bool>>{{address, true}}));
  EXPECT_FALSE(secondList->addEmailButton.lock()->isHidden());

  // Approve: no step is left, so the engine asks the gateway, which ends onboarding.
  ASSERT_TRUE(tap(secondList->approveButton.lock()));
  auto done = waitForPopup();
  EXPECT_EQ(done->popupType, PopupType::success);
  EXPECT_EQ(countOf("/onboarding/EmailInfo/Approve"), 1u);
  EXPECT_EQ(countOf("/onboarding/Request/GetCurrentStep"), 1u);
}

TEST_F(EmailStepTest, TheAddButtonHidesFromFiveAddressesOnAndAFailedAddSendsNoCode) {
  auto addresses = [](int count) {
    json list = json::array();
    for (int i = 0; i < count; ++i)
      // Appended piece by piece: GCC 12 reports a false overflow for `"literal" + std::string`.
      list.push_back(
          {{"email", std::string("a").append(std::to_string(i)).append("@example.com")}, {"isDefault", i == 0}});
    return list;
  };
  useScenario(R"({"requireToken": false, "routes": {"/onboarding/EmailInfo": {"status": 400,
      "body": {"error": ["The address is in use"]}}}})");
  startSteps({StepType::emailOtp});
  auto entry = waitForScreen<AddEmailViewController>();
  type(entry->emailTF.lock(), "taken@example.com");
  ASSERT_TRUE(tap(entry->submitButton.lock()));
  tapFirst(waitForPopup());
  EXPECT_EQ(waitForPopup()->bodyText, "The address is in use");
  EXPECT_EQ(countOf("/onboarding/EmailInfo/SendOtp"), 0u);
  advance(1);
  ASSERT_TRUE(tap(popup()->closeButton.lock()));
  advance(1);
  for (int count : {4, 5, 6}) {
    SCOPED_TRACE(count);
    useScenario(json{{"requireToken", false},
                     {"routes", {{"/onboarding/EmailInfo/GetVerifiedEmails", {{"body", addresses(count)}}}}}}
                    .dump());
    auto list = std::dynamic_pointer_cast<ManageEmailsViewController>(
        emailVerificationStoryboard()->instantiateViewController("ManageEmailsViewController"));
    pushScreen(list);
    // Settled once the list's request has ended too (see the phone step's test).
    waitFor(
        [&] {
          return list->emailsTableView.lock()->numberOfRows(0) == count &&
                 !list->contactsViewModel()->isRequestInFlight();
        },
        "the list");
    EXPECT_EQ(list->addEmailButton.lock()->isHidden(), count > 4);
  }
}

}  // namespace
}  // namespace talvex::testing
