// The passport road of onboarding as the applicant walks it: the pre-scan, the capture, the upload,
// the review and its approval, then the step engine; local and staging.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/core/state/customer_shared_data.h"
#include "TalvexFramework/core/state/globales.h"
#include "TalvexFramework/steps/documents_face/passport/passport_data_view_conntroller.h"
#include "TalvexFramework/steps/documents_face/passport/passport_pre_scan_view_controller.h"
#include "TalvexLite/capture_view_controller.h"
#include "documents_face/face_session_support.h"
#include "platform/foundation/app_home.h"
#include "platform/foundation/user_defaults.h"

namespace talvex::testing {
namespace {

using Json = nlohmann::json;

// A personal-confirmation step with the passport setting only.
constexpr std::string_view kPassportStep =
    R"({"registrationStepId": 1, "registrationStepName": "PersonalConfirmation",
        "organizationRegStepSettings": [{"registrationStepSettingId": 5, "registrationStepSettingName": "Passport"}]})";

// The parameter picks the environment: nullopt runs locally and TalvexEnviroment::staging runs
// against staging. The gateway, the screen waits and the taps come from FaceSessionTest.
class PassportRoadTest : public FaceSessionTest, public ::testing::WithParamInterface<std::optional<TalvexEnviroment>> {
 protected:
  // Serves a steps list holding only kPassportStep, the step itself, and any extra scenario
  // routes. It then starts in the parameter's environment and waits for the pre-scan screen.
  std::shared_ptr<PassportPreScanViewController> openPreScan(std::string_view moreRoutes = "") {
    useRoutes("[" + std::string(kPassportStep) + "]", kPassportStep, moreRoutes);
    start(GetParam());
    return waitForScreen<PassportPreScanViewController>();
  }
  // Returns nullptr when the tap or the shot fails. The caller's ASSERT_TRUE then stops the test
  // at once instead of waiting for a review that never comes.
  std::shared_ptr<PassportDataViewConntroller> captureToReview(PassportPreScanViewController& preScan) {
    if (!tapWhenReady(preScan.startButton) || !shoot()) return nullptr;
    return waitForScreen<PassportDataViewConntroller>();
  }
  // A missing row or text field reads as "". A hidden or absent value therefore compares equal to
  // an empty expectation.
  static std::string valueOf(const std::shared_ptr<DataItemView>& row) {
    return row && row->textField ? row->textField->text : std::string();
  }
};

TEST_P(PassportRoadTest, ThePassportIsReadReviewedAndApprovedThenTheEngineEnds) {
  auto preScan = openPreScan();
  ASSERT_TRUE(preScan);
  EXPECT_EQ(preScan->textLbl->text, localized("passportPreScanContent"));
  auto review = captureToReview(*preScan);
  ASSERT_TRUE(review);

  // The first upload: the image only (no document step before), then the shared state.
  auto uploads = sent("/onboarding/Passport/UploadPassportImage");
  ASSERT_EQ(uploads.size(), 1u);
  const Json body = Json::parse(uploads[0].body);
  // The body must hold exactly one key, the image. Any extra field, such as a customer id, would
  // make the size larger than 1.
  EXPECT_EQ(body.size(), 1u) << uploads[0].body;
  EXPECT_FALSE(body["image"].get<std::string>().empty());
  // The upload reply fills three places: the registered CustomerSharedData, the global customer
  // data and the "facePhoto" user default.
  EXPECT_EQ(DIContainer::shared().resolve<CustomerSharedData>("CustomerSharedData")->customerId(), "gw-customer-1");
  ASSERT_TRUE(Globales::shared().customerData());
  EXPECT_EQ(Globales::shared().customerData()->documentNumber, "A12345678");
  EXPECT_EQ(platform::foundation::UserDefaults::standard().string("facePhoto"), "gw-passport-photo");

  // The review's rows.
  EXPECT_FALSE(review->enNameStack->isHidden());
  EXPECT_EQ(valueOf(review->fullNameAr), "سمير عادل حسن");
  EXPECT_EQ(valueOf(review->gender), localized("male"));
  // Dates are shown as day-month-year.
  EXPECT_EQ(valueOf(review->birthDate), "12-04-1990");
  EXPECT_EQ(valueOf(review->expirationDate), "30-09-2031");
  EXPECT_EQ(valueOf(review->documentNumber), "A12345678");
  // The visual zone section starts hidden, but its text view is already filled with the
  // machine-readable lines.
  EXPECT_TRUE(review->visualZone->isHidden());
  EXPECT_EQ(review->visualZoneTextView->text.substr(0, 5), "P<EGY");
  EXPECT_EQ(review->visualZoneLbl->text, localized("visualZone"));

  // The applicant corrects the Arabic name and approves.
  review->fullNameAr->textField->text = "سمير عادل";
  ASSERT_TRUE(tapWhenReady(review->approveButton));
  ASSERT_TRUE(waitFor([&] { return popup() != nullptr; }));
  auto approvals = sent("/onboarding/Passport/Approve");
  ASSERT_EQ(approvals.size(), 1u);
  EXPECT_EQ(Json::parse(approvals[0].body), (Json{{"fullNameAr", "سمير عادل"}}));
  // Requests are marked secure only in the staging run, where the parameter has a value.
  EXPECT_EQ(approvals[0].secure, GetParam().has_value());
  EXPECT_EQ(popup()->bodyText, localized("successfulRegistration"));
}

// The refused scenario answers the upload with a failure. The applicant stays on the pre-scan
// screen, the loader is removed and no customer data is stored.
TEST_P(PassportRoadTest, ARefusedPassportShowsTheGatewaysMessageAndTheApplicantCanTryAgain) {
  auto preScan = openPreScan(scenarioRoutes("passport_refused.json"));
  ASSERT_TRUE(preScan);
  ASSERT_TRUE(tapWhenReady(preScan->startButton));
  ASSERT_TRUE(shoot());
  ASSERT_TRUE(waitFor([&] { return popup() != nullptr; }));
  EXPECT_EQ(popup()->bodyText, "The passport could not be read, please try again");
  EXPECT_EQ(navigation_->topViewController(), preScan);
  EXPECT_TRUE(waitFor([&] { return preScan->activityIndicatorView()->superview() == nullptr; }));
  EXPECT_FALSE(Globales::shared().customerData());
}

// The gateway answers the uploads in order. The first reply carries a customer id and an Arabic
// name; the second, for the rescan, carries only an English name.
TEST_P(PassportRoadTest, ARescanWithoutTheArabicNameClearsItsRowAndApprovalSendsTheEmptyName) {
  auto preScan = openPreScan(R"("/onboarding/Passport/UploadPassportImage": {"replies": [
      {"body": {"isSuccess": true, "passportData": {"customerId": "c-7", "fullNameAr": "اسم", "gender": "F",
                "birthdate": "1990-04-12", "issuingAuthority": "male"}}},
      {"body": {"isSuccess": true, "passportData": {"fullNameEn": "NO ARABIC"}}}]})");
  ASSERT_TRUE(preScan);
  auto review = captureToReview(*preScan);
  ASSERT_TRUE(review);
  // The gateway's "F" is shown as the localized "female".
  EXPECT_EQ(valueOf(review->gender), localized("female"));
  // A date without its time part shows nothing; a value that is a key shows its text.
  EXPECT_EQ(valueOf(review->birthDate), "");
  EXPECT_EQ(valueOf(review->issuingAuthority), localized("male"));

  // A rescan whose record has no Arabic name.
  ASSERT_TRUE(tapWhenReady(review->rescanButton));
  ASSERT_TRUE(shoot());
  // Three conditions must hold together: the English name section is hidden, the loader is gone
  // and the capture screen is dismissed. Checking them earlier would race the rescan.
  ASSERT_TRUE(waitFor([&] {
    return review->enNameStack->isHidden() && review->activityIndicatorView()->superview() == nullptr &&
           navigation_->presentedViewController() == nullptr;
  }));
  EXPECT_EQ(valueOf(review->fullNameAr), "");
  EXPECT_EQ(valueOf(review->fullNameEn), "NO ARABIC");
  // The blur shown during the rescan must be removed afterwards.
  EXPECT_EQ(review->blurView()->superview(), nullptr);
  auto rescans = sent("/onboarding/Passport/UploadPassportImage");
  ASSERT_EQ(rescans.size(), 2u);
  // The rescan sends the customer id that the first reply returned.
  EXPECT_EQ(Json::parse(rescans[1].body)["customerId"], "c-7");
  // The rescan leaves the shared customer id as the first upload set it.
  EXPECT_EQ(DIContainer::shared().resolve<CustomerSharedData>("CustomerSharedData")->customerId(), "c-7");
  ASSERT_TRUE(tapWhenReady(review->approveButton));
  ASSERT_TRUE(waitFor([&] { return popup() != nullptr; }));
  // The rescan cleared the Arabic name row, so the approval sends an empty fullNameAr instead of
  // the first scan's name.
  EXPECT_EQ(Json::parse(sent("/onboarding/Passport/Approve").at(0).body), (Json{{"fullNameAr", ""}}));
}

// The host closes the framework while the capture screen of a rescan is up: the capture file, the
// customer photo and the session token are gone by the time the close returns.
TEST_P(PassportRoadTest, TheHostsCloseOverTheCaptureScreenDeletesTheSessionsDataBeforeItReturns) {
  auto preScan = openPreScan();
  ASSERT_TRUE(preScan);
  auto review = captureToReview(*preScan);
  ASSERT_TRUE(review);
  ASSERT_TRUE(tapWhenReady(review->rescanButton));
  // The wait covers both the capture screen being presented and its transition being over, so the
  // close happens over a settled capture screen.
  ASSERT_TRUE(waitFor([&] {
    return std::dynamic_pointer_cast<talvexlite::CaptureViewController>(navigation_->presentedViewController()) &&
           !navigation_->transitionCoordinator();
  }));
  auto& defaults = platform::foundation::UserDefaults::standard();
  const auto passportFile = platform::foundation::documentsDirectory() / "passportImage";
  ASSERT_TRUE(std::filesystem::exists(passportFile));
  ASSERT_TRUE(defaults.string("facePhoto"));
  ASSERT_TRUE(defaults.string("talvexAccessToken"));
  // The checks below run right after this call, with no waiting. The deletion must therefore be
  // finished by the time dismiss returns.
  presenter_->dismiss(false);
  EXPECT_FALSE(std::filesystem::exists(passportFile));
  EXPECT_FALSE(defaults.string("facePhoto"));
  EXPECT_FALSE(defaults.string("talvexAccessToken"));
}

// The test names end in "local" or "staging", depending on whether the parameter holds an
// environment.
INSTANTIATE_TEST_SUITE_P(Environments, PassportRoadTest,
                         ::testing::Values(std::nullopt, std::optional<TalvexEnviroment>(TalvexEnviroment::staging)),
                         [](const auto& info) { return info.param ? "staging" : "local"; });

}  // namespace
}  // namespace talvex::testing
