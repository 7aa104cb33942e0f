/*
 * Tests for BaseViewController, run through the BaseScreenTest fixture. The fixture presents a
 * screen inside the framework's navigation, delivers main-queue work with pump(), lets animations
 * end with advance(), and records the host's success and failure reports in host_. The tests cover
 * these areas: view-model values sent from other threads reach the screen only on the main queue;
 * errors and flow endings appear as popups whose first button reports to the host; the
 * applicant-id request is retried once before the flow falls back to a plain success; and stored
 * capture data is deleted only when the whole framework is dismissed.
 */
#include "TalvexFramework/uikit/base/base_view_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <thread>

#include "TalvexFramework/core/state/customer_data_model.h"
#include "TalvexFramework/networking/errors/decoding_error.h"
#include "TalvexFramework/uikit/base/forget_flow_return.h"
#include "platform/foundation/app_home.h"
#include "platform/foundation/user_defaults.h"
#include "platform/reactive/just.h"
#include "platform/ui/activity_indicator_view.h"
#include "platform/ui/visual_effect_view.h"
#include "uikit/base_screen_support.h"

namespace talvex::testing {
namespace {

namespace ui = platform::ui;
using platform::foundation::UserDefaults;
using platform::reactive::Completion;

// Builds a customer record with only the two identity fields set. The flow-end tests install it in
// Globales so the success popups have a document number to report.
std::shared_ptr<const CustomerDataModel> customer(std::optional<std::string> idNumber,
                                                  std::optional<std::string> documentNumber) {
  auto record = std::make_shared<CustomerDataModel>();
  record->idNumber = std::move(idNumber);
  record->documentNumber = std::move(documentNumber);
  return record;
}

// Counts how many times overlay appears among the view's direct subviews. A result of 2 would mean
// the overlay was added twice, and 0 means it is detached.
long overlaysIn(const std::shared_ptr<ui::UIView>& view, const std::shared_ptr<ui::UIView>& overlay) {
  return std::count(view->subviews().begin(), view->subviews().end(), overlay);
}

// Two true values in a row must not stack two overlays, and a single false must remove the one
// that is shown.
TEST_F(BaseScreenTest, TwoLoadingTruesShowOneOverlayAndFalseRemovesIt) {
  auto model = std::make_shared<FakeViewModel>();
  auto screen = std::make_shared<Screen>(model);
  presentFramework(screen);
  const auto& overlay = screen->activityIndicatorView();
  // Sent from another thread, as a view model does from the URL session's queue.
  std::thread([model] {
    model->isLoading_->send(true);
    model->isLoading_->send(true);
  }).join();
  // The thread has already finished, yet the count is still 0, because loading changes are applied
  // only when the main queue runs.
  EXPECT_EQ(overlaysIn(screen->view(), overlay), 0) << "the overlay changes on the main queue";
  pump();
  EXPECT_EQ(overlaysIn(screen->view(), overlay), 1);
  // Being the last subview puts the overlay above all of the screen's own content.
  EXPECT_EQ(screen->view()->subviews().back(), overlay);
  // activityIndicatorView returns the same instance on every call, so the identity checks in this
  // test compare one object.
  EXPECT_EQ(screen->activityIndicatorView(), overlay) << "built once";
  model->isLoading_->send(false);
  pump();
  EXPECT_EQ(overlay->superview(), nullptr);
}

TEST_F(BaseScreenTest, LoaderIsALightBlurWithARunningSpinnerOfTheScreensSize) {
  auto screen = std::make_shared<Screen>();
  presentFramework(screen);
  const auto& overlay = screen->activityIndicatorView();
  EXPECT_EQ(overlay->frame().size, screen->view()->frame().size);
  // The overlay holds exactly two subviews, the blur first and then the spinner. The ASSERT stops
  // the test before the index reads below if the count differs.
  ASSERT_EQ(overlay->subviews().size(), 2u);
  auto blur = std::dynamic_pointer_cast<ui::UIVisualEffectView>(overlay->subviews()[0]);
  ASSERT_TRUE(blur);
  EXPECT_EQ(blur->effect, (ui::UIBlurEffect{ui::UIBlurEffectStyle::light}));
  auto spinner = std::dynamic_pointer_cast<ui::UIActivityIndicatorView>(overlay->subviews()[1]);
  ASSERT_TRUE(spinner);
  EXPECT_TRUE(spinner->isAnimating());
  EXPECT_EQ(spinner->style, ui::UIActivityIndicatorViewStyle::large);
  // The spinner is centred on the screen's view, and the overlay matches the view's size (checked
  // above), so it covers the whole screen.
  EXPECT_EQ(spinner->center(), screen->view()->center());
  EXPECT_EQ(screen->blurView()->subviews().size(), 1u);
}

// Records the order in which viewDidLoad, setupBackground and bind run around the base-class
// calls. It also records whether the back button is already hidden when bind runs.
class OrderScreen : public BaseViewController {
 public:
  void viewDidLoad() override {
    log.push_back("subclass:before");
    BaseViewController::viewDidLoad();
    log.push_back("subclass:after");
  }
  void setupBackground() override {
    log.push_back("setupBackground");
    BaseViewController::setupBackground();
  }
  void bind() override {
    // Reading hidesBackButton here shows whether the base class set up the navigation item before
    // it called bind.
    log.push_back(navigationItem().hidesBackButton() ? "bind(back hidden)" : "bind");
    BaseViewController::bind();
  }
  std::vector<std::string> log;
};

TEST_F(BaseScreenTest, LoadingRunsBackgroundBackItemThenBindAndAScreenWithoutViewModelBindsNothing) {
  auto screen = std::make_shared<OrderScreen>();
  screen->backButton = std::make_shared<ui::UIBarButtonItem>();
  screen->loadViewIfNeeded();
  // The base viewDidLoad runs setupBackground, then hides the back button, then runs bind, and all
  // of this happens between the subclass's own before and after entries.
  EXPECT_EQ(screen->log,
            (std::vector<std::string>{"subclass:before", "setupBackground", "bind(back hidden)", "subclass:after"}));
  // A backButton assigned before the view loads becomes the navigation item's back bar button
  // item.
  EXPECT_EQ(screen->navigationItem().backBarButtonItem, screen->backButton);
  // With no view model, bind adds nothing to cancellables.
  EXPECT_TRUE(screen->cancellables.empty());
  ASSERT_FALSE(screen->view()->subviews().empty());
  // setupBackground puts a CustomTalvexImage at the front of the subview list, which places it
  // behind every other subview.
  EXPECT_EQ(screen->view()->subviews().front()->className(), "CustomTalvexImage");
}

// One row per error class. Each row holds the expected key of the first button's title, whether
// the close button is visible, and whether tapping the first button closes the framework.
struct ErrorCase {
  std::string name;
  std::shared_ptr<const TalvexError> error;
  std::string button;
  bool closeShown;
  bool endsFramework;
};

class ErrorPopupTest : public BaseScreenTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ErrorPopupTest, ButtonReportsTheMessageAsPublished) {
  const auto& c = GetParam();
  auto model = std::make_shared<FakeViewModel>();
  auto screen = std::make_shared<Screen>(model);
  presentFramework(screen);
  // The error is sent on the test thread, but the popup appears only after pump() runs the main
  // queue.
  model->error_->send(c.error);
  pump();
  auto shown = requirePopup();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->popupType, PopupType::error);
  EXPECT_EQ(shown->modalPresentationStyle, ui::UIModalPresentationStyle::overCurrentContext);
  EXPECT_EQ(shown->modalTransitionStyle, ui::UIModalTransitionStyle::crossDissolve);
  EXPECT_EQ(shown->firstButton.lock()->currentTitle(), localized(c.button));
  EXPECT_EQ(shown->bodyTextLbl.lock()->text, localized(c.error->message()));
  // The close button's hidden flag is negated so that it can be compared with closeShown.
  EXPECT_EQ(!shown->closeButton.lock()->isHidden(), c.closeShown);
  // Nothing is reported to the host until a button is tapped.
  EXPECT_TRUE(host_->failures.empty());

  tapFirst(shown);
  ASSERT_EQ(host_->failures.size(), 1u);
  // For every error class, the failure report carries the error's own message, not the localized
  // text, and no applicant id.
  EXPECT_EQ(host_->failures[0].errorMessage(), c.error->message());
  EXPECT_EQ(host_->failures[0].applicantId(), std::nullopt);
  EXPECT_TRUE(host_->successes.empty());
  EXPECT_EQ(popup(), nullptr);
  // Only the auth case, which has endsFramework set, closes the framework. In every other case the
  // screen stays as the last child of the top view controller.
  EXPECT_EQ(frameworkShown(), !c.endsFramework);
  if (!c.endsFramework) {
    EXPECT_EQ(window_->topViewController()->children().back(), screen);
  }
}

// The lambda turns each case's name into the test's suffix. Only the auth row uses "exit" and
// hides the close button.
INSTANTIATE_TEST_SUITE_P(
    PerErrorClass, ErrorPopupTest,
    ::testing::Values(ErrorCase{"auth", std::make_shared<AuthError>("authErrorMessage"), "exit", false, true},
                      ErrorCase{"connection", std::make_shared<ConnectionError>("noConnection"), "done", true, false},
                      ErrorCase{"server", std::make_shared<ServerError>("Server said no"), "done", true, false},
                      ErrorCase{"scan", std::make_shared<ScanError>("faceNotReal"), "done", true, false}),
    [](const auto& info) { return info.param.name; });

TEST_F(BaseScreenTest, ErrorPopupCloseReportsNothingAndANullErrorShowsNothing) {
  auto model = std::make_shared<FakeViewModel>();
  auto screen = std::make_shared<Screen>(model);
  presentFramework(screen);
  // A null error is dropped, so no popup appears.
  model->error_->send(nullptr);
  pump();
  EXPECT_EQ(popup(), nullptr);
  model->error_->send(std::make_shared<ConnectionError>("noConnection"));
  pump();
  auto shown = requirePopup();
  advance(1);  // the popup has come in
  // tap() returns true, which means the close button took the tap.
  ASSERT_TRUE(shown->closeButton.lock()->tap());
  // Lets the dismissal animation end before the popup is checked.
  advance(1);
  EXPECT_EQ(popup(), nullptr);
  // Closing the popup reports nothing to the host and leaves the framework on screen.
  EXPECT_TRUE(host_->failures.empty());
  EXPECT_TRUE(frameworkShown());
}

TEST_F(BaseScreenTest, AScreenReleasedBeforeItsErrorArrivesShowsNothing) {
  auto model = std::make_shared<FakeViewModel>();
  auto screen = std::make_shared<Screen>(model);
  screen->loadViewIfNeeded();
  std::weak_ptr<Screen> weak = screen;
  // The error is queued for the main queue, and the screen is released before pump() delivers it.
  model->error_->send(std::make_shared<ConnectionError>("noConnection"));
  screen.reset();
  // The subscriptions in cancellables must not hold the screen strongly, or weak would still be
  // alive at this point.
  EXPECT_TRUE(weak.expired()) << "the bindings do not keep the screen";
  // Delivers the queued error after the screen is gone. The test checks that this shows nothing
  // and ends the run normally.
  pump();
}

// Each case holds a member-function pointer that picks the success popup to show, the keys of its
// body and button text, and the documentNumber and applicantId that the host should receive.
struct FlowEndCase {
  std::string name;
  void (BaseViewController::*show)();
  std::string body;
  std::string button;
  std::optional<std::string> documentNumber;
  std::optional<std::string> applicantId;
};

class FlowEndTest : public BaseScreenTest, public ::testing::WithParamInterface<FlowEndCase> {};

TEST_P(FlowEndTest, ButtonReportsTheFlowsRecordAndClosesTheFramework) {
  const auto& c = GetParam();
  // The customer has idNumber "29001011234567" and documentNumber "A1". The cases show which of
  // these values, if any, each flow reports.
  Globales::shared().setCustomerData(customer("29001011234567", "A1"));
  auto screen = std::make_shared<Screen>();
  presentFramework(screen);
  (screen.get()->*c.show)();
  auto shown = requirePopup();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->popupType, PopupType::success);
  // Success popups hide both the close button and the second button.
  EXPECT_FALSE(shown->hasCloseButton);
  EXPECT_TRUE(shown->closeButton.lock()->isHidden());
  EXPECT_TRUE(shown->secondButton.lock()->isHidden());
  EXPECT_EQ(shown->bodyTextLbl.lock()->text, localized(c.body));
  EXPECT_EQ(shown->firstButton.lock()->currentTitle(), localized(c.button));

  tapFirst(shown);
  ASSERT_EQ(host_->successes.size(), 1u);
  EXPECT_EQ(host_->successes[0].documentNumber(), c.documentNumber);
  EXPECT_EQ(host_->successes[0].applicantId(), c.applicantId);
  EXPECT_FALSE(frameworkShown());
}

// The expected reports are as follows: exitStep sends no document number and the applicant id
// "request-7"; update sends the idNumber as the document number with an empty applicant id;
// authentication sends neither value; contract sends two empty strings.
INSTANTIATE_TEST_SUITE_P(SuccessPopups, FlowEndTest,
                         ::testing::Values(FlowEndCase{"exitStep", &BaseViewController::showStepSuccessPopup,
                                                       "successfullStep", "done", std::nullopt, "request-7"},
                                           FlowEndCase{"update", &BaseViewController::showUpdateSuccessPopup,
                                                       "updatedSuccessfully", "exit", "29001011234567", ""},
                                           FlowEndCase{
                                               "authentication", &BaseViewController::showAuthenticationSuccessPopup,
                                               "authenticatedSuccessfully", "continue", std::nullopt, std::nullopt},
                                           FlowEndCase{"contract", &BaseViewController::showContractSignedPopup,
                                                       "contarctSignedSuccessfully", "exit", "", ""}),
                         [](const auto& info) { return info.param.name; });

TEST_F(BaseScreenTest, WithoutAListenerTheFlowEndStillClosesTheFramework) {
  // Installs a new init model that carries only these settings. Tapping the contract popup's
  // button must still close the framework.
  Globales::shared().setTalvexInitModel(TalvexInitModel({.tenantId = "t",
                                                         .tenantSecret = "s",
                                                         .localizationCode = LocalizationEnum::en,
                                                         .talvexMode = TalvexMode::onboarding,
                                                         .isEgyptionNationalId = true}));
  auto screen = std::make_shared<Screen>();
  presentFramework(screen);
  screen->showContractSignedPopup();
  tapFirst(requirePopup());
  EXPECT_FALSE(frameworkShown());
}

// A screen with the forget flow's list mark.
class StepsList final : public Screen, public ForgetFlowReturnScreen {};

TEST_F(BaseScreenTest, ForgetSuccessReturnsToTheStepsListAndReportsNothing) {
  auto list = std::make_shared<StepsList>();
  auto navigation = presentFramework(std::make_shared<Screen>());
  auto step = std::make_shared<Screen>();
  // The stack is root, list, an intermediate screen, then step. The popup is shown from step,
  // which is on top.
  navigation->setViewControllers({navigation->viewControllers()[0], list, std::make_shared<Screen>(), step}, false);
  step->showForgetSuccessPopup();
  auto shown = requirePopup();
  EXPECT_EQ(shown->bodyTextLbl.lock()->text, localized("updatedSuccessfully"));
  tapFirst(shown);
  // The tap pops past the intermediate screen back to the nearest ForgetFlowReturnScreen, and the
  // framework stays open.
  EXPECT_EQ(navigation->topViewController(), list);
  EXPECT_TRUE(frameworkShown());
  EXPECT_TRUE(host_->successes.empty());
  EXPECT_TRUE(host_->failures.empty());
}

// The end of onboarding.
class ApplicantIdTest : public BaseScreenTest {
 protected:
  // Every test in this group starts after the registration popup's continue button has been
  // tapped. That tap starts the applicant-id request, and model_->replies gains one reply per
  // request.
  void SetUp() override {
    screen_ = std::make_shared<Screen>(model_);
    presentFramework(screen_);
    screen_->showRegistrationSuccessPopup();
    auto shown = requirePopup();
    EXPECT_EQ(shown->bodyTextLbl.lock()->text, localized("successfulRegistration"));
    EXPECT_EQ(shown->firstButton.lock()->currentTitle(), localized("continue"));
    EXPECT_TRUE(shown->closeButton.lock()->isHidden());
    tapFirst(shown);
  }
  // The loader counts as shown exactly while its overlay has a superview.
  bool loaderShown() { return screen_->activityIndicatorView()->superview() != nullptr; }
  // Completes the latest request on another thread, as the URL session's queue does.
  void fail(platform::ErrorPtr error) {
    // Only the newest reply is completed, because after a retry the earlier reply belongs to a
    // finished request.
    auto reply = model_->replies.back();
    // The failure is sent from another thread. It reaches the screen only when pump() runs the
    // main queue.
    std::thread([reply, error] { reply.send(Completion::failure(error)); }).join();
    pump();
  }

  // The model is created as a member initializer, so it already exists when SetUp builds screen_
  // from it.
  std::shared_ptr<FakeViewModel> model_ = std::make_shared<FakeViewModel>();
  std::shared_ptr<Screen> screen_;
};

TEST_F(ApplicantIdTest, ReplyReportsTheApplicantIdWithTheDocumentNumber) {
  // The tap in SetUp started exactly one request, and the loader shows while it runs.
  ASSERT_EQ(model_->replies.size(), 1u);
  EXPECT_TRUE(loaderShown());
  // The customer is set after the request has started. The report below still carries "P1234567",
  // so the document number is read when the reply is handled.
  Globales::shared().setCustomerData(customer(std::nullopt, "P1234567"));
  auto reply = model_->replies.back();
  std::thread([reply] {
    // Sends a value and then a finished completion, as a single network reply does.
    reply.send(StringValueResponseModel{"applicant-42"});
    reply.send(Completion::finished());
  }).join();
  EXPECT_TRUE(host_->successes.empty()) << "the host is called on the main queue";
  pump();
  advance(1);
  ASSERT_EQ(host_->successes.size(), 1u);
  EXPECT_EQ(host_->successes[0].applicantId(), "applicant-42");
  EXPECT_EQ(host_->successes[0].documentNumber(), "P1234567");
  EXPECT_FALSE(frameworkShown());
}

// The first failure removes the loader and offers a retry popup with no close button. Retrying
// starts a second request. The second failure brings the registration success popup instead, and
// tapping it reports success with an empty applicant id.
TEST_F(ApplicantIdTest, TwoFailuresEndInSuccessWithoutApplicantId) {
  fail(std::make_shared<ConnectionError>("noConnection"));
  EXPECT_FALSE(loaderShown());
  auto retry = requirePopup();
  EXPECT_EQ(retry->popupType, PopupType::error);
  EXPECT_EQ(retry->bodyTextLbl.lock()->text, localized("noConnection"));
  EXPECT_EQ(retry->firstButton.lock()->currentTitle(), localized("retry"));
  EXPECT_TRUE(retry->closeButton.lock()->isHidden());
  tapFirst(retry);
  ASSERT_EQ(model_->replies.size(), 2u);
  EXPECT_TRUE(loaderShown());

  fail(std::make_shared<ServerError>("Bad request"));
  auto fallback = requirePopup();
  EXPECT_EQ(fallback->popupType, PopupType::success);
  EXPECT_EQ(fallback->bodyTextLbl.lock()->text, localized("successfulRegistration"));
  EXPECT_TRUE(host_->successes.empty());
  tapFirst(fallback);
  // After the fallback tap no third request is made.
  EXPECT_EQ(model_->replies.size(), 2u) << "the request runs at most twice";
  ASSERT_EQ(host_->successes.size(), 1u);
  EXPECT_EQ(host_->successes[0].applicantId(), "");
  EXPECT_EQ(host_->successes[0].documentNumber(), std::nullopt);
  EXPECT_TRUE(host_->failures.empty());
  EXPECT_FALSE(frameworkShown());
}

TEST_F(ApplicantIdTest, AReplyThatDoesNotDecodeIsOfferedTheRetryToo) {
  // A reply that fails to decode follows the same path: one retry, then the empty-id success.
  fail(std::make_shared<DecodingError>("keyNotFound value"));
  auto retry = requirePopup();
  ASSERT_TRUE(retry);
  EXPECT_EQ(retry->firstButton.lock()->currentTitle(), localized("retry"));
  tapFirst(retry);
  fail(std::make_shared<DecodingError>("keyNotFound value"));
  tapFirst(requirePopup());
  ASSERT_EQ(host_->successes.size(), 1u);
  EXPECT_EQ(host_->successes[0].applicantId(), "");
}

// A request that cannot be built fails at once, on the main queue, while the screen subscribes.
class UnbuildableRequestModel : public FakeViewModel {
 public:
  // Returns a publisher that fails as soon as it is subscribed. The failure therefore arrives
  // synchronously on the main thread, during the subscribe call itself.
  platform::reactive::AnyPublisher<StringValueResponseModel> getApplicantId() override {
    ++calls;
    return platform::reactive::Fail<StringValueResponseModel>(std::make_shared<UnExpectedError>("unExpectedError"))
        .eraseToAnyPublisher();
  }
  int calls = 0;
};

TEST_F(BaseScreenTest, ARequestFailingWhileSubscribingStillOffersTheRetry) {
  auto model = std::make_shared<UnbuildableRequestModel>();
  auto screen = std::make_shared<Screen>(model);
  presentFramework(screen);
  // Counts the view-model bindings first, so the last check can tell whether the finished requests
  // left anything behind in the set.
  const auto bindings = screen->cancellables.size();
  screen->fetchApplicantIdAndFinish(false);
  pump();
  EXPECT_EQ(screen->activityIndicatorView()->superview(), nullptr);
  // The first tap is the retry, and the second is the continue button of the fallback success
  // popup.
  tapFirst(requirePopup());
  tapFirst(requirePopup());
  // getApplicantId was called once for the first request and once for the retry.
  EXPECT_EQ(model->calls, 2);
  ASSERT_EQ(host_->successes.size(), 1u);
  EXPECT_EQ(host_->successes[0].applicantId(), "");
  EXPECT_EQ(screen->cancellables.size(), bindings) << "ended requests leave the set";
}

// With no view model, continue starts no request, reports nothing and only closes the popup.
TEST_F(BaseScreenTest, RegistrationContinueWithoutViewModelOnlyClosesThePopup) {
  auto screen = std::make_shared<Screen>();
  presentFramework(screen);
  screen->showRegistrationSuccessPopup();
  tapFirst(requirePopup());
  EXPECT_EQ(popup(), nullptr);
  EXPECT_TRUE(frameworkShown());
  EXPECT_TRUE(host_->successes.empty());
}

// The capture data left by a session.
class CleanUpTest : public BaseScreenTest {
 protected:
  void SetUp() override {
    for (const char* name : {"faceImage.png", "passportImage", "backImage", "frontImage", "livenessVideo.mp4"}) {
      // Each file gets one byte so that the existence checks below have something to find.
      std::ofstream(platform::foundation::documentsDirectory() / name) << "x";
    }
    // setString takes the value first and the key second, as the reads by key below show.
    // "hostKey" is a key the framework does not own.
    UserDefaults::standard().setString("photo", "facePhoto");
    UserDefaults::standard().setString("token", "talvexAccessToken");
    UserDefaults::standard().setString("kept", "hostKey");
  }
  // Clears any remaining capture data and the host key, so the next test starts from the same
  // files and defaults.
  void TearDown() override {
    BaseViewController::clearStoredCaptureData();
    UserDefaults::standard().removeObject("hostKey");
  }
  bool captureDataKept() {
    // Uses one file and one key as a sample of all the capture data.
    return std::filesystem::exists(platform::foundation::documentsDirectory() / "frontImage") &&
           UserDefaults::standard().string("talvexAccessToken").has_value();
  }
  // Checks six files, including smileLivenessImage.png, which SetUp never writes. It also checks
  // that both framework keys are gone while "hostKey" still holds "kept".
  bool captureDataGone() {
    for (const char* name :
         {"faceImage.png", "passportImage", "backImage", "smileLivenessImage.png", "frontImage", "livenessVideo.mp4"}) {
      if (std::filesystem::exists(platform::foundation::documentsDirectory() / name)) return false;
    }
    return !UserDefaults::standard().string("facePhoto") && !UserDefaults::standard().string("talvexAccessToken") &&
           UserDefaults::standard().string("hostKey") == "kept";
  }
};

TEST_F(CleanUpTest, PopsPopupsAndModalScreensKeepTheDataDismissingTheFrameworkDeletesIt) {
  auto root = std::make_shared<Screen>();
  auto navigation = presentFramework(root);
  auto step = std::make_shared<Screen>();
  navigation->pushViewController(step, false);
  // The animated pop needs advance() before its end is observed.
  navigation->popViewController(true);
  advance(1);
  EXPECT_TRUE(captureDataKept()) << "pop";

  root->showContractSignedPopup();
  advance(1);
  // Dismissing a popup shown by the flow must keep the data.
  requirePopup()->dismiss(true);
  advance(1);
  EXPECT_TRUE(captureDataKept()) << "popup closed";

  auto modal = std::make_shared<Screen>();
  root->present(modal, true);
  advance(1);
  modal->dismiss(true);
  advance(1);
  auto inner = std::make_shared<Screen>();
  auto innerNavigation = ui::UINavigationController::make(inner);
  root->present(innerNavigation, true);
  advance(1);
  // Dismissing from inside a presented navigation controller closes only that modal, not the
  // framework.
  inner->dismiss(true);
  advance(1);
  EXPECT_TRUE(captureDataKept()) << "modal screens of the flow closed";

  // Only dismissing the framework's own root deletes the data.
  root->dismiss(true);
  advance(1);
  EXPECT_TRUE(captureDataGone());
}

TEST_F(CleanUpTest, TheHostsOwnDismissalDeletesTheData) {
  auto navigation = presentFramework(std::make_shared<Screen>());
  navigation->pushViewController(std::make_shared<Screen>(), false);
  // The host dismisses its presenter without animation. pump() then runs the cleanup, even though
  // a pushed screen is still on the stack.
  presenter_->dismiss(false);
  pump();
  EXPECT_TRUE(captureDataGone());
}

TEST_F(BaseScreenTest, ScreensStayLightUnderADarkDevice) {
  auto screen = std::make_shared<Screen>();
  presentFramework(screen);
  // Sets a device-wide dark style. It is restored at the end of the test so that later tests see
  // light.
  ui::UITraitCollection::setDeviceUserInterfaceStyle(ui::UIUserInterfaceStyle::dark);
  EXPECT_EQ(screen->traitCollection().userInterfaceStyle, ui::UIUserInterfaceStyle::light);
  EXPECT_EQ(screen->view()->traitCollection().userInterfaceStyle, ui::UIUserInterfaceStyle::light);
  // The host's presenter follows the device style, while the framework's screens keep their light
  // override.
  EXPECT_EQ(presenter_->traitCollection().userInterfaceStyle, ui::UIUserInterfaceStyle::dark);
  // Calling traitCollectionDidChange by hand still leaves the override set to light.
  screen->traitCollectionDidChange(ui::UITraitCollection{ui::UIUserInterfaceStyle::dark});
  EXPECT_EQ(screen->overrideUserInterfaceStyle(), ui::UIUserInterfaceStyle::light);
  ui::UITraitCollection::setDeviceUserInterfaceStyle(ui::UIUserInterfaceStyle::light);
}

TEST_F(BaseScreenTest, BackActionsPopOneScreenOrToTheRoot) {
  auto root = std::make_shared<Screen>();
  auto navigation = presentFramework(root);
  auto second = std::make_shared<Screen>();
  auto third = std::make_shared<Screen>();
  navigation->setViewControllers({root, second, third}, false);
  // backButtonTapped pops one screen, animated.
  third->backButtonTapped();
  EXPECT_EQ(navigation->topViewController(), second);
  advance(1);  // the animated pop has ended
  navigation->pushViewController(third, false);
  // customBackBtn pops all the way to the root.
  third->customBackBtn();
  EXPECT_EQ(navigation->topViewController(), root);
  auto alone = std::make_shared<Screen>();
  alone->customNavBarBackBtnTapped();  // without a navigation controller: nothing
}

}  // namespace
}  // namespace talvex::testing
