// The security-question, location, passport and national-ID items walked as an applicant walks
// them, in the local and the staging environment: the hub, the gate the gateway names for the item
// (passport and security questions: a security question; location: the password; national ID:
// the face), the item's screens to the update success popup, and the refusals, rescans and
// replies that do not decode on the way.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/flows/update/items/update_device_location_view_controller.h"
#include "TalvexFramework/flows/update/items/update_national_id_screens.h"
#include "TalvexFramework/flows/update/items/update_passport_screens.h"
#include "TalvexFramework/flows/update/items/update_security_questions_view_controller.h"
#include "TalvexFramework/steps/documents_face/national_id/flip_image_view_controller.h"
#include "platform/device/location_manager.h"
#include "platform/foundation/user_defaults.h"
#include "platform/ui/text_range.h"
#include "update/update_walk_support.h"

namespace talvex::testing {
namespace {

namespace ui = platform::ui;
namespace device = platform::device;
using Kind = device::LocationSetting::Kind;

// Gateway routes the walks inspect, one per item call.
constexpr const char* kQuestionsRoute = "/update/UpdateSecurityQuestionsInfo/GetActiveSecurityQuestionsDropdown";
constexpr const char* kAnswersRoute = "/update/UpdateSecurityQuestionsInfo/Update";
constexpr const char* kLocationRoute = "/update/UpdateLocationInfo/Update";
constexpr const char* kPassportRoute = "/update/UpdatePassport/UploadPassportImage";
constexpr const char* kApprovePassportRoute = "/update/UpdatePassport/Approve";
constexpr const char* kFrontRoute = "/update/UpdateNationalId/UploadFrontImage";
constexpr const char* kApproveFrontRoute = "/update/UpdateNationalId/ApproveFrontImage";
constexpr const char* kBackRoute = "/update/UpdateNationalId/UploadBackImage";
constexpr const char* kApproveBackRoute = "/update/UpdateNationalId/ApproveBackImage";
constexpr const char* kNewCustomer = "upd-customer-2002";

// The camera of these walks: every picture a few grey pixels, faces smiling.
class EveryPictureSource final : public FaceCaptureSource {
 public:
  // Every card side and every passport capture returns the same picture.
  talvexlite::Shot<talvexlite::ImagePtr> takeCardPicture(talvexlite::CardSide) override { return picture(); }
  talvexlite::Shot<talvexlite::ImagePtr> takePassportPicture() override { return picture(); }

 private:
  static talvexlite::ImagePtr picture() {
    // A 6 by 4 image at 4 bytes per pixel needs 6 * 4 * 4 = 96 bytes, all set to 120, which gives
    // uniform grey.
    return platform::graphics::UIImage::make(6, 4, std::vector<std::uint8_t>(6 * 4 * 4, 120));
  }
};

// Reads a scenario under the "update" folder; the name includes its extension. An unreadable file
// fails the test but still returns the empty text.
std::string scenarioText(const std::string& name) {
  std::ifstream file(std::string(TALVEX_GATEWAY_SCENARIOS_DIR) + "/update/" + name);
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_FALSE(text.str().empty()) << name;
  return text.str();
}

class UpdateItemsWalkTest : public UpdateWalkTest {
 public:
  // Every capture during these walks draws from `pictures_`, which is already built by its member
  // initializer when the constructor body runs.
  UpdateItemsWalkTest() {
    standIns = false;
    talvexlite::setCaptureSource(pictures_);
  }

  // The entry call for `item` alone, the tap on its row and the gate the gateway guards it with.
  void openItem(Type item, const std::string& scenario = "") {
    // A session still open (back at the hub) is closed first, as a host would.
    if (auto shown = presenter_->presentedViewController()) {
      // Waits for any running transition to end before dismissing, then waits for the dismissal to
      // complete, so the new session starts from nothing presented.
      ASSERT_TRUE(waitFor([&] { return !framework_->transitionCoordinator(); }));
      shown->dismiss(false);
      ASSERT_TRUE(waitFor([&] { return dismissed(); }));
    }
    // Failures from an earlier walk in the same test are dropped so the checks that follow count
    // only this walk's.
    host_->failures.clear();
    // With no scenario name the gateway keeps whatever scenario is already loaded; several tests
    // rely on this by calling `useScenario` themselves first.
    if (!scenario.empty()) useScenario(*gateway_, scenarioText(scenario));
    startUpdate(std::vector{item});
    auto list = hub();
    ASSERT_TRUE(list);
    tapItem(*list, item);
    // The gate depends on the item: passport and security questions ask a security question,
    // location asks for the password, national ID captures the face; any other item fails the
    // walk.
    switch (item) {
      case Type::passport:
      case Type::securityQuestions:
        answerQuestion();
        break;
      case Type::location:
        enterPassword(demo::kPassword);
        break;
      case Type::nationalID:
        captureFace();
        break;
      default:
        FAIL() << "not an item of these walks";
    }
  }
  // The update success popup's "exit": success goes to the host and the framework closes.
  void expectUpdateSuccess() {
    // Requires the success body text, the "exit" title and exactly one success with no failure, so
    // callers must clear failures left by earlier error popups first.
    auto shown = waitForPopup();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->bodyText, localized("updatedSuccessfully"));
    EXPECT_EQ(shown->firstButtonTitle, localized("exit"));
    tapFirst(shown);
    ASSERT_TRUE(waitFor([&] { return dismissed(); }));
    EXPECT_EQ(host_->successes.size(), 1u);
    EXPECT_TRUE(host_->failures.empty());
  }
  // The bodies sent to `route`, in order.
  std::vector<json> bodiesTo(const std::string& route) const {
    // Turns each request to the route into its JSON body, in the order the gateway received them.
    std::vector<json> bodies;
    for (const auto& request : requestsTo(route)) bodies.push_back(bodyOf(request));
    return bodies;
  }
  // Presses the shutter of the capture screen shown over `screen`.
  void shoot(const std::shared_ptr<ui::UIViewController>& screen) {
    // Waits for the capture screen presented over `screen`, fails the test if none comes, then
    // presses its shutter and pumps once.
    auto capture = waitForCapture(screen);
    ASSERT_TRUE(capture);
    capture->captureButton()->tap();
    pump();
  }
  // The scan-error overlay of `screen` once it shows.
  template <class Screen>
  bool overlayShown(const std::shared_ptr<Screen>& screen) {
    // The overlay counts as shown only when it is in the view tree and can also be reached.
    return waitFor([&] { return screen->scanErrorView()->superview() && reachable(screen->scanErrorView()); });
  }
  // The hub is on top again, with nothing reported to the host.
  void expectBackAtHub() {
    // Returns to the hub without ending the session: no success and no failure may have reached
    // the host.
    EXPECT_TRUE(waitForScreen<UpdateFeatureStepsViewController>());
    EXPECT_TRUE(host_->failures.empty());
    EXPECT_TRUE(host_->successes.empty());
  }

  std::shared_ptr<EveryPictureSource> pictures_ = std::make_shared<EveryPictureSource>();
};

// A separate fixture name so that it can be instantiated for both environments alongside the
// questions walk.
class UpdateItemsWalk : public UpdateItemsWalkTest {};

// --- Security questions ---

class UpdateQuestionsWalk : public UpdateItemsWalkTest {
 public:
  // Waits both for the screen and for its question list request to finish, so the picker is filled
  // when the caller uses it.
  std::shared_ptr<UpdateSecurityQuestionsViewController> questions() {
    auto screen = waitForScreen<UpdateSecurityQuestionsViewController>();
    if (screen) {
      EXPECT_TRUE(waitFor([&] { return !screen->screenViewModel()->isRequestInFlight(); }));
    }
    return screen;
  }
  // Answers one question: picks the row, waits until the answer field can be reached, replaces its
  // whole text, closes the keyboard, submits and waits for any request to finish.
  void answer(const std::shared_ptr<UpdateSecurityQuestionsViewController>& screen, int row, const std::string& text) {
    ASSERT_TRUE(screen->questionsPicker.lock()->pickRow(row, 0));
    auto field = screen->answerTF.lock();
    ASSERT_TRUE(waitFor([&] { return reachable(field); })) << "the answer field cannot be reached";
    ASSERT_TRUE(field->tap());
    // The range runs from 0 to the UTF-16 length of the current text, so it covers the whole text
    // even when it holds non-ASCII characters.
    field->replaceCharacters({0, ui::utf16Length(field->text)}, text);
    screen->dismissKeyboard();
    tap(screen->submitButton);
    waitFor([&] { return !screen->screenViewModel()->isRequestInFlight(); });
  }
};

// Worked trace: row 2 of four is id 13; with it answered, three rows remain and row 0 is id 11,
// then row 1 is id 14, so the single call carries 13, 11, 14 in answer order.
TEST_P(UpdateQuestionsWalk, ThreeAnswersGoInOneCallAndEndTheUpdate) {
  openItem(Type::securityQuestions);
  auto screen = questions();
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->questionsTF.lock()->text, "What was the name of your first teacher?");
  answer(screen, 2, "Beetle");
  EXPECT_EQ(screen->questionsPicker.lock()->numberOfRows(0), 3) << "an answered question is no longer offered";
  EXPECT_EQ(screen->answerTF.lock()->text, "");
  answer(screen, 0, "Ms Huda");
  answer(screen, 1, "Dune");
  EXPECT_EQ(bodiesTo(kAnswersRoute),
            std::vector<json>{json::array({{{"securityQuestionId", 13}, {"answer", "Beetle"}},
                                           {{"securityQuestionId", 11}, {"answer", "Ms Huda"}},
                                           {{"securityQuestionId", 14}, {"answer", "Dune"}}})});
  expectUpdateSuccess();
}

TEST_P(UpdateQuestionsWalk, ARefusedOrUndecodableSubmissionIsShownAndARetrySendsTheSameThreeAnswers) {
  // Answering row 0 three times works because each answered question leaves the picker, so row 0
  // is always a fresh one.
  for (const char* scenario : {"questions_refused.json", "questions_undecodable.json"}) {
    SCOPED_TRACE(scenario);
    openItem(Type::securityQuestions, scenario);
    auto screen = questions();
    ASSERT_TRUE(screen);
    answer(screen, 0, "A");
    answer(screen, 0, "B");
    answer(screen, 0, "C");
    auto refused = waitForPopup();
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->bodyText,
              std::string(scenario) == "questions_refused.json" ? "The answers could not be saved" : "unExpectedError");
    tapFirst(refused);  // "done" reports the failure and leaves the screen as it was
    // The "done" tap reports exactly one failure to the host.
    EXPECT_EQ(host_->failures.size(), 1u);
    host_->failures.clear();
    // The empty scenario restores the gateway's defaults, so the retry succeeds.
    useScenario(*gateway_, "{}");
    tap(screen->submitButton);
    expectUpdateSuccess();
    const auto sent = bodiesTo(kAnswersRoute);
    ASSERT_EQ(sent.size(), 2u);
    // The retry sends the same three answers again rather than adding a fourth.
    EXPECT_EQ(sent[1].size(), 3u) << "a retry sends three answers, never more";
    EXPECT_EQ(sent[0], sent[1]);
    // The host's records and the gateway's requests are reset so the next scenario starts with
    // counts at zero.
    host_->successes.clear();
    host_->failures.clear();
    gateway_->clearRequests();
  }
}

TEST_P(UpdateQuestionsWalk, AListThatCannotServeThreeAnswersOffersRetryAndAnExpiredSessionEnds) {
  for (const char* scenario :
       {"questions_too_few.json", "questions_list_undecodable.json", "questions_list_fails.json"}) {
    SCOPED_TRACE(scenario);
    openItem(Type::securityQuestions, scenario);
    // The list's failure shows at once, over the screen.
    std::shared_ptr<UpdateSecurityQuestionsViewController> screen;
    // Takes the screen from the top of the stack by polling, while the failure popup appears over
    // it.
    ASSERT_TRUE(waitFor([&] {
      screen = std::dynamic_pointer_cast<UpdateSecurityQuestionsViewController>(framework_->topViewController());
      return screen != nullptr;
    }));
    auto shown = waitForPopup();
    ASSERT_TRUE(shown);
    // Defaults are restored before the retry so that the reloaded list has its four questions.
    useScenario(*gateway_, "{}");
    if (std::string(scenario) == "questions_list_fails.json") {
      // The failure's own popup; then the submit button asks for the list again.
      EXPECT_EQ(shown->bodyText, "The security questions are not available");
      tapFirst(shown);
      tap(screen->submitButton);
    } else {
      EXPECT_EQ(shown->bodyText, "unExpectedError");
      EXPECT_EQ(shown->firstButtonTitle, localized("retry"));
      tapFirst(shown);
    }
    // Four rows prove the list was fetched again after the retry.
    ASSERT_TRUE(waitFor([&] { return screen->questionsPicker.lock()->numberOfRows(0) == 4; }));
    EXPECT_TRUE(bodiesTo(kAnswersRoute).empty());
    host_->failures.clear();
  }
  // A 401 on the list route carrying the message "expired" ends the session with that message.
  useScenario(*gateway_,
              json{{"routes", {{kQuestionsRoute, {{"status", 401}, {"body", {{"message", "expired"}}}}}}}}.dump());
  openItem(Type::securityQuestions);
  expectSessionEnds("expired");
}

// Leaving the item from its unusable-list popup goes back to the hub; the host hears nothing.
TEST_P(UpdateQuestionsWalk, ExitOnAnUnusableListGoesBackToTheHubWithNothingReported) {
  // Two entries share id 11, so only two distinct questions remain and the list is unusable, like
  // the too-few scenario.
  const std::string repeatedIds = json{{"routes",
                                        {{kQuestionsRoute,
                                          {{"body", json::array({{{"id", 11}, {"question", "A"}},
                                                                 {{"id", 11}, {"question", "B"}},
                                                                 {{"id", 12}, {"question", "C"}}})}}}}}}
                                      .dump();
  for (const std::string& list : {scenarioText("questions_too_few.json"), repeatedIds}) {
    SCOPED_TRACE(list);
    useScenario(*gateway_, list);
    openItem(Type::securityQuestions);
    auto shown = waitForPopup();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->bodyText, "unExpectedError");
    EXPECT_EQ(shown->secondButtonTitle, localized("exit"));
    tapSecond(shown);
    expectBackAtHub();
    // The framework stays presented; only the item is left.
    EXPECT_FALSE(dismissed());
    EXPECT_TRUE(bodiesTo(kAnswersRoute).empty());
  }
}

// --- Location ---

TEST_P(UpdateItemsWalk, TheLocationIsSentAsFetchedAndEndsTheUpdate) {
  // The device reports a fixed position, which the submission must carry unchanged.
  device::LocationService::set({.kind = Kind::position, .coordinate = {30.0444, 31.2357}});
  openItem(Type::location);
  auto screen = waitForScreen<UpdateDeviceLocationViewController>();
  ASSERT_TRUE(screen);
  tap(screen->startButton);
  // The first tap fetches the position: the map shows and the start button comes back titled
  // "continue".
  ASSERT_TRUE(waitFor([&] { return !screen->mapView.lock()->isHidden() && reachable(screen->startButton.lock()); }));
  EXPECT_EQ(screen->startButton.lock()->currentTitle().value_or(""), localized("continue"));
  // A second tap while the position is on its way (in the same turn of the main loop) does nothing.
  ASSERT_TRUE(waitFor([&] { return reachable(screen->startButton.lock()); }));
  screen->startButton.lock()->tap();
  screen->continueClicked();
  expectUpdateSuccess();
  // The coordinates go as strings: 30.0444 is sent as "30.0444" and 31.2357 as "31.2357".
  EXPECT_EQ(bodiesTo(kLocationRoute), (std::vector<json>{json{{"latitude", "30.0444"}, {"longitude", "31.2357"}}}));
}

TEST_P(UpdateItemsWalk, AFailedLocationSubmissionIsShownAndOnlyAnExpiredSessionEnds) {
  struct Case {
    const char* scenario;
    std::string message;
    bool endsSession;
  };
  // The middle case has no scenario file: its HTML reply is installed just below and kept by
  // `openItem`, since the name is empty.
  const Case cases[] = {{"location_refused.json", "The location could not be updated", false},
                        {"", "unExpectedError", false},
                        {"location_session_expired.json", "The session has expired", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    device::LocationService::set({.kind = Kind::position, .coordinate = {30, 31}});
    if (!*c.scenario) {
      useScenario(*gateway_,
                  json{{"routes", {{kLocationRoute, {{"raw", "<html>"}, {"contentType", "text/html"}}}}}}.dump());
    }
    openItem(Type::location, c.scenario);
    auto screen = waitForScreen<UpdateDeviceLocationViewController>();
    ASSERT_TRUE(screen);
    tap(screen->startButton);
    ASSERT_TRUE(waitFor([&] { return !screen->mapView.lock()->isHidden() && reachable(screen->startButton.lock()); }));
    tap(screen->startButton);
    // An expired session ends the framework instead of showing a popup over the screen.
    if (c.endsSession) {
      expectSessionEnds(c.message);
      continue;
    }
    auto shown = waitForPopup();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->bodyText, c.message);
    tapFirst(shown);
    // After the popup the screen stays where it was, so the same button can send the location
    // again.
    EXPECT_TRUE(waitFor([&] { return reachable(screen->startButton.lock()); })) << "the continue button stays";
    host_->failures.clear();
  }
}

// --- Passport ---

TEST_P(UpdateItemsWalk, APassportIsCapturedRescannedEditedAndApproved) {
  openItem(Type::passport);
  auto preScan = waitForScreen<UpdatePassportPreScanViewController>();
  ASSERT_TRUE(preScan);
  // The button is wrapped in a weak pointer for `tap`.
  tap(std::weak_ptr<CustomButton>(preScan->startButton));
  shoot(preScan);
  auto review = waitForScreen<UpdatePassportDataViewController>();
  ASSERT_TRUE(review);
  EXPECT_EQ(review->fullNameAr->textField->text, "منى سامي عادل");
  // Only the start of the machine-readable zone text is compared.
  EXPECT_EQ(review->visualZoneTextView->text.substr(0, 5), "P<EGY");
  tap(std::weak_ptr<CustomButton>(review->rescanButton));
  shoot(review);
  // The rescan is done once no request is in flight and the blur view has left the view tree.
  ASSERT_TRUE(
      waitFor([&] { return !review->screenViewModel()->isRequestInFlight() && !review->blurView()->superview(); }));
  auto name = review->fullNameAr->textField;
  ASSERT_TRUE(waitFor([&] { return reachable(name); }));
  ASSERT_TRUE(name->tap());
  // Replaces the whole Arabic name that was read with an edited one.
  name->replaceCharacters({0, ui::utf16Length(name->text)}, "منى عادل");
  review->view()->endEditing(true);
  tap(std::weak_ptr<CustomButton>(review->approveButton));
  expectUpdateSuccess();

  // Two uploads: the first capture and the rescan. Each body holds only a non-empty image and no
  // customer id.
  const auto uploads = bodiesTo(kPassportRoute);
  ASSERT_EQ(uploads.size(), 2u);
  for (const auto& body : uploads) {
    EXPECT_EQ(body.size(), 1u) << "the image alone: " << body.dump().substr(0, 80);
    EXPECT_FALSE(body.value("image", "").empty());
  }
  // The approval carries the name as edited, not as it was read.
  EXPECT_EQ(bodiesTo(kApprovePassportRoute), (std::vector<json>{json{{"fullNameAr", "منى عادل"}}}));
  EXPECT_EQ(host_->successes[0].documentNumber(), std::nullopt) << "the new passport's number is not reported";
}

TEST_P(UpdateItemsWalk, AnUnreadablePassportOffersRetryAndCancelGoesBackToTheHub) {
  for (const char* scenario :
       {"passport_unreadable.json", "passport_upload_refused.json", "passport_upload_undecodable.json"}) {
    SCOPED_TRACE(scenario);
    openItem(Type::passport, scenario);
    auto preScan = waitForScreen<UpdatePassportPreScanViewController>();
    ASSERT_TRUE(preScan);
    tap(std::weak_ptr<CustomButton>(preScan->startButton));
    shoot(preScan);
    auto shown = waitForPopup();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->firstButtonTitle, localized("retry"));
    EXPECT_EQ(shown->secondButtonTitle, localized("cancel"));
    // Only the unreadable scenario goes through retry: a new capture that fails again and shows
    // the popup once more before "cancel".
    if (std::string(scenario) == "passport_unreadable.json") {
      EXPECT_EQ(shown->bodyText, "The passport could not be read");
      tapFirst(shown);  // retry: a new capture
      shoot(preScan);
      shown = waitForPopup();
      ASSERT_TRUE(shown);
    }
    tapSecond(shown);
    expectBackAtHub();
    EXPECT_TRUE(bodiesTo(kApprovePassportRoute).empty());
  }
}

TEST_P(UpdateItemsWalk, AFailedPassportRescanShowsTheOverlayAndARefusedApprovalKeepsTheReview) {
  openItem(Type::passport);
  auto preScan = waitForScreen<UpdatePassportPreScanViewController>();
  ASSERT_TRUE(preScan);
  tap(std::weak_ptr<CustomButton>(preScan->startButton));
  shoot(preScan);
  auto review = waitForScreen<UpdatePassportDataViewController>();
  ASSERT_TRUE(review);
  // An expired session during a rescan shows the overlay too.
  useScenario(*gateway_,
              json{{"routes", {{kPassportRoute, {{"status", 401}, {"body", {{"message", "expired"}}}}}}}}.dump());
  tap(std::weak_ptr<CustomButton>(review->rescanButton));
  shoot(review);
  ASSERT_TRUE(overlayShown(review));
  EXPECT_EQ(review->scanErrorView()->textLbl.lock()->text, "expired");
  // Leaving the overlay goes back to the hub: its exit reads "cancel".
  EXPECT_EQ(review->scanErrorView()->exitButton.lock()->title(platform::ui::UIControlState::normal),
            localized("cancel"));
  // The blur is lifted even though the rescan failed.
  EXPECT_FALSE(review->blurView()->superview());
  EXPECT_EQ(review->fullNameAr->textField->text, "منى سامي عادل") << "the reading stays";
  useScenario(*gateway_, scenarioText("passport_approval_refused.json"));
  // The overlay is removed by hand so that the approve button below it can be reached.
  review->scanErrorView()->removeFromSuperview();
  tap(std::weak_ptr<CustomButton>(review->approveButton));
  auto refused = waitForPopup();
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->bodyText, "The passport could not be approved");
  tapFirst(refused);
  // The refused approval keeps the same review instance on top.
  EXPECT_TRUE(waitForScreen<UpdatePassportDataViewController>() == review);
  useScenario(*gateway_, "{}");
  host_->failures.clear();
  tap(std::weak_ptr<CustomButton>(review->approveButton));
  expectUpdateSuccess();
}

TEST_P(UpdateItemsWalk, AClosedRescanCaptureUncoversTheReviewAndSendsNothing) {
  openItem(Type::passport);
  auto preScan = waitForScreen<UpdatePassportPreScanViewController>();
  ASSERT_TRUE(preScan);
  tap(std::weak_ptr<CustomButton>(preScan->startButton));
  shoot(preScan);
  auto review = waitForScreen<UpdatePassportDataViewController>();
  ASSERT_TRUE(review);
  tap(std::weak_ptr<CustomButton>(review->rescanButton));
  auto capture = waitForCapture(review);
  ASSERT_TRUE(capture);
  capture->cancelButton()->tap();
  EXPECT_TRUE(waitForScreen<UpdatePassportDataViewController>() == review);
  EXPECT_FALSE(review->blurView()->superview());
  EXPECT_TRUE(waitFor([&] { return reachable(review->approveButton); }));
  // Only the first capture's upload was sent; the closed rescan capture sent nothing.
  EXPECT_EQ(requestsTo(kPassportRoute).size(), 1u);
  EXPECT_TRUE(host_->failures.empty());
}

// --- National ID ---

TEST_P(UpdateItemsWalk, ANationalIdIsCapturedOnBothSidesAndApproved) {
  platform::foundation::UserDefaults::standard().removeObject("facePhoto");
  openItem(Type::nationalID);
  auto preScan = waitForScreen<UpdateNationalIdPreScanViewController>();
  ASSERT_TRUE(preScan);
  tap(std::weak_ptr<CustomButton>(preScan->startButton));
  shoot(preScan);
  auto front = waitForScreen<UpdateFrontNationalIdDataViewController>();
  ASSERT_TRUE(front);
  EXPECT_EQ(front->fullNameEn->textField->text, "Mona Sami Adel");
  EXPECT_TRUE(platform::foundation::UserDefaults::standard().string("facePhoto").has_value());
  tap(std::weak_ptr<CustomButton>(front->rescanButton));
  shoot(front);
  ASSERT_TRUE(
      waitFor([&] { return !front->screenViewModel()->isRequestInFlight() && !front->blurView()->superview(); }));
  auto name = front->fullNameEn->textField;
  ASSERT_TRUE(waitFor([&] { return reachable(name); }));
  ASSERT_TRUE(name->tap());
  name->replaceCharacters({0, ui::utf16Length(name->text)}, " Mona  Adel ");
  front->view()->endEditing(true);
  tap(std::weak_ptr<CustomButton>(front->approveButton));
  std::shared_ptr<FlipImageViewController> flip;
  // The flip screen is presented over the front review, not pushed, so it is looked up as the
  // presented controller.
  ASSERT_TRUE(waitFor([&] {
    flip = std::dynamic_pointer_cast<FlipImageViewController>(front->presentedViewController());
    return flip && reachable(flip->continueButton);
  }));
  tap(std::weak_ptr<CustomButton>(flip->continueButton));
  std::shared_ptr<UpdateBackNationalIdViewController> back;
  ASSERT_TRUE(waitFor([&] {
    back = std::dynamic_pointer_cast<UpdateBackNationalIdViewController>(framework_->topViewController());
    return back != nullptr;
  }));
  shoot(back);  // the back capture starts by itself
  // The back side counts as read once its upload is done and the blur has gone.
  ASSERT_TRUE(waitFor([&] { return back->screenViewModel()->backUploaded() && !back->blurView()->superview(); }));
  ASSERT_TRUE(waitForScreen<UpdateBackNationalIdViewController>());
  EXPECT_EQ(back->professionView->textField->text, "Architect");
  EXPECT_EQ(back->genderView->textField->text, localized("female"));
  tap(std::weak_ptr<CustomButton>(back->approveButton));
  expectUpdateSuccess();

  const auto fronts = bodiesTo(kFrontRoute);
  ASSERT_EQ(fronts.size(), 2u);
  // The first front upload carries only the image; the rescan adds the customer id from the first
  // reading.
  EXPECT_EQ(fronts[0].size(), 1u) << "the first upload carries the image alone";
  EXPECT_FALSE(fronts[0].value("image", "").empty());
  EXPECT_EQ(fronts[1].value("customerId", ""), kNewCustomer) << "a rescan carries the reading's customer id";
  EXPECT_EQ(fronts[1].size(), 2u);
  EXPECT_EQ(
      bodiesTo(kApproveFrontRoute),
      (std::vector<json>{json{{"fullNameEn", " Mona  Adel "}, {"firstNameEn", "Mona"}, {"familyNameEn", "Adel"}}}));
  const auto backs = bodiesTo(kBackRoute);
  ASSERT_EQ(backs.size(), 1u);
  EXPECT_EQ(backs[0].value("customerId", ""), kNewCustomer);
  EXPECT_EQ(backs[0].size(), 2u);
  EXPECT_EQ(requestsTo(kApproveBackRoute).size(), 1u);
}

TEST_P(UpdateItemsWalk, ARefusedFrontOffersRetryOrCancelAndARefusedBackOffersRescanOrExit) {
  for (const char* scenario :
       {"national_id_unreadable.json", "national_id_front_refused.json", "national_id_front_undecodable.json"}) {
    SCOPED_TRACE(scenario);
    openItem(Type::nationalID, scenario);
    auto preScan = waitForScreen<UpdateNationalIdPreScanViewController>();
    ASSERT_TRUE(preScan);
    tap(std::weak_ptr<CustomButton>(preScan->startButton));
    shoot(preScan);
    auto shown = waitForPopup();
    ASSERT_TRUE(shown);
    // Every front failure offers "cancel" as the second button, which leads back to the hub.
    EXPECT_EQ(shown->secondButtonTitle, localized("cancel"));
    tapSecond(shown);
    expectBackAtHub();
  }

  // The back side: the overlay's rescan tries again, its exit goes back to the hub.
  openItem(Type::nationalID, "national_id_back_unreadable.json");
  auto preScan = waitForScreen<UpdateNationalIdPreScanViewController>();
  ASSERT_TRUE(preScan);
  tap(std::weak_ptr<CustomButton>(preScan->startButton));
  shoot(preScan);
  auto front = waitForScreen<UpdateFrontNationalIdDataViewController>();
  ASSERT_TRUE(front);
  tap(std::weak_ptr<CustomButton>(front->approveButton));
  std::shared_ptr<FlipImageViewController> flip;
  ASSERT_TRUE(waitFor([&] {
    flip = std::dynamic_pointer_cast<FlipImageViewController>(front->presentedViewController());
    return flip && reachable(flip->continueButton);
  }));
  tap(std::weak_ptr<CustomButton>(flip->continueButton));
  std::shared_ptr<UpdateBackNationalIdViewController> back;
  ASSERT_TRUE(waitFor([&] {
    back = std::dynamic_pointer_cast<UpdateBackNationalIdViewController>(framework_->topViewController());
    return back != nullptr;
  }));
  shoot(back);
  ASSERT_TRUE(overlayShown(back));
  EXPECT_EQ(back->scanErrorView()->textLbl.lock()->text, "The card back could not be read");
  // The approve button stays disabled while no back side has been read.
  EXPECT_FALSE(back->approveButton->isEnabled()) << "nothing to approve before a back side was read";
  tap(back->scanErrorView()->rescanButton);
  shoot(back);
  ASSERT_TRUE(overlayShown(back));
  tap(back->scanErrorView()->exitButton);
  expectBackAtHub();
  // Two back uploads were sent, the first capture and the rescan from the overlay, and no
  // approval.
  EXPECT_EQ(requestsTo(kBackRoute).size(), 2u);
  EXPECT_TRUE(requestsTo(kApproveBackRoute).empty());
}

// Runs every walk twice: a null parameter names the local run, staging the other.
INSTANTIATE_TEST_SUITE_P(Environments, UpdateItemsWalk,
                         ::testing::Values(std::nullopt, std::optional(TalvexEnviroment::staging)),
                         [](const auto& info) { return info.param ? std::string("staging") : std::string("local"); });
INSTANTIATE_TEST_SUITE_P(Environments, UpdateQuestionsWalk,
                         ::testing::Values(std::nullopt, std::optional(TalvexEnviroment::staging)),
                         [](const auto& info) { return info.param ? std::string("staging") : std::string("local"); });

}  // namespace
}  // namespace talvex::testing
