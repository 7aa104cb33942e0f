// The electronic-signature step as an applicant meets it: having a signature, skipping, applying
// with nothing missing, and applying through the fields screen with its validation; each recorded
// choice hands over to the next step.
#include "TalvexFramework/engine/app_configurations_view_model.h"
#include "TalvexFramework/engine/step_screen_registry.h"
#include "TalvexFramework/steps/contact_credentials/email_verification/add_email_view_controller.h"
#include "TalvexFramework/steps/contact_credentials/mobile_verification/add_mobile_number_view_controller.h"
#include "TalvexFramework/uikit/base/base_view_controller.h"
#include "compliance_contract/walk_support.h"
#include "platform/dispatch/dispatch_queue.h"

namespace talvex::testing {
namespace {

// Every test reads the bodies sent to this route; the "status" values seen here are 1 after having
// a signature, 3 after skipping and 2 after applying, and the fields screen adds the typed values.
constexpr const char* kInsert = "/onboarding/ElectronicSignatureInfo/InsertElectronicSignatureInfo";
// Called only on the apply path: once when applying, and never when the applicant already has a
// signature.
constexpr const char* kHasNationalId = "/onboarding/ElectronicSignatureInfo/CurrentRequestHasNationalId";
// Screen names used both to wait in a script and to match the screen events of the transcript.
constexpr const char* kSelection = "ElectronicSignatureSelectionViewController";
constexpr const char* kFields = "ElectronicSignatureFieldsViewController";

// Stands for a contact step of another module that the applicant completes at once.
class CompletedStepScreen final : public BaseViewController {
 public:
  // Reports no error and no loading, and drops any error set on it, so the base controller has
  // nothing to show for this screen.
  struct Model : ViewModel {
    std::optional<TalvexErrorSubject> error() const override { return std::nullopt; }
    void setError(std::optional<TalvexErrorSubject>) override {}
    std::optional<LoadingSubject> isLoading() const override { return std::nullopt; }
  };
  void viewDidLoad() override {
    viewModel = std::make_shared<Model>();
    BaseViewController::viewDidLoad();
  }
  // Navigation is queued on the main queue rather than run inside viewDidAppear, so the appearance
  // finishes before the step hands over.
  void viewDidAppear(bool animated) override {
    BaseViewController::viewDidAppear(animated);
    // The queued block holds the screen only weakly, so if the screen is gone before the block
    // runs, nothing navigates.
    std::weak_ptr<CompletedStepScreen> weak = sharedAs<CompletedStepScreen>();
    platform::dispatch::DispatchQueue::main()->async([weak] {
      if (auto self = weak.lock()) AppConfigurationsViewModel::shared()->navigateToNextStep(self);
    });
  }
};

class ElectronicSignatureTest : public StepWalkTest {
 protected:
  // The phone and e-mail step names are mapped to screens that finish at once, so a walk that
  // reaches those steps goes on without any input.
  void SetUp() override {
    StepWalkTest::SetUp();
    for (const char* name : {"MobileNumberViewController", "AddEmailViewController"}) {
      registerStepScreen(name, [] { return std::make_shared<CompletedStepScreen>(); });
    }
  }
  void TearDown() override {
    registerStepScreen("MobileNumberViewController", storyboardScreen<AddMobileNumberViewController>(
                                                         &mobileVerificationStoryboard, "MobileNumberViewController"));
    registerStepScreen("AddEmailViewController", storyboardScreen<AddEmailViewController>(&emailVerificationStoryboard,
                                                                                          "AddEmailViewController"));
    StepWalkTest::TearDown();
  }

  // Builders for the script commands that walk runs: tap a view by id, type text into a field,
  // press a popup button by its title, and wait for a screen by name.
  static json tap(const char* id) { return json{{"tap", id}}; }
  static json type(const char* id, const char* text) { return json{{"type", {{"id", id}, {"text", text}}}}; }
  static json press(const char* title) { return json{{"popup", title}}; }
  static json waitFor(const char* screen) { return json{{"wait", screen}}; }
};

// A flow made of this single step, so its recorded choice is followed directly by the closing
// events.
const json kESignatureStep = json::array({step(12, "Electronic signature")});

TEST_P(ElectronicSignatureTest, HavingASignatureIsConfirmedAndRecordedAlone) {
  serve(kESignatureStep);
  // The first "startButton" tap comes before any choice and adds no event; "Cancel" on the warning
  // returns to the selection, so the warning shows twice before "Confirm" records the choice.
  ASSERT_EQ(walk(json::array({waitFor(kSelection), tap("startButton"), tap("haveSignatureBackgroundView"),
                              tap("startButton"), waitFor("CustomPopupVC"), press("Cancel"), waitFor(kSelection),
                              tap("startButton"), waitFor("CustomPopupVC"), press("Confirm"), press("Continue")})),
            host::kExitSuccess)
      << diagnostics_.str();
  const json warning =
      popup("warning", "You would be required to sign documents later on", {"Confirm", "Cancel"}, true);
  EXPECT_EQ(events(), (std::vector<json>{screen(kSelection), warning, warning, registered(), succeeded(), dismissed()}))
      << transcript_.str();
  // Exactly one insert, with status 1 only, and no national-ID check on this path.
  EXPECT_EQ(bodies(kInsert), (std::vector<json>{json{{"status", 1}}}));
  EXPECT_EQ(calls(kHasNationalId), 0u);
}

TEST_P(ElectronicSignatureTest, SkippingRecordsTheSkipWithoutAPopupWhateverIsPicked) {
  serve(kESignatureStep);
  // Selecting "apply" first does not matter: "skipButton" records status 3 straight away, with no
  // warning popup.
  ASSERT_EQ(walk(json::array(
                {waitFor(kSelection), tap("applyForSignatureBackgroundView"), tap("skipButton"), press("Continue")})),
            host::kExitSuccess)
      << diagnostics_.str();
  EXPECT_EQ(events(), (std::vector<json>{screen(kSelection), registered(), succeeded(), dismissed()}))
      << transcript_.str();
  EXPECT_EQ(bodies(kInsert), (std::vector<json>{json{{"status", 3}}}));
}

TEST_P(ElectronicSignatureTest, AnApplicationWithNothingMissingIsRecordedAtOnce) {
  // The phone and e-mail steps of the list come after this one: only their kinds count.
  serve({}, scenarioFile("esign_nothing_missing"));
  ASSERT_EQ(walk(json::array({waitFor(kSelection), tap("applyForSignatureBackgroundView"), tap("startButton"),
                              press("Confirm"), press("Continue")})),
            host::kExitSuccess)
      << diagnostics_.str();
  // The scenario's list decides the order of events, so only positions relative to the start and
  // the end are checked.
  auto seen = events();
  ASSERT_GE(seen.size(), 2u) << transcript_.str();
  EXPECT_EQ(seen[1],
            popup("warning", "We will contact you to receive the physical token", {"Confirm", "Cancel"}, true));
  EXPECT_EQ(std::ranges::count(seen, screen(kFields)), 0) << transcript_.str();
  // Registration is third from the end, before the success and dismissal that close the walk, as
  // in the first test.
  EXPECT_EQ(seen.end()[-3], registered());
  EXPECT_EQ(calls(kHasNationalId), 1u);
  EXPECT_EQ(bodies(kInsert), (std::vector<json>{json{{"status", 2}}}));
}

TEST_P(ElectronicSignatureTest, AnApplicationAsksForWhatIsMissingAndSendsItOnceAllIsValid) {
  serve(kESignatureStep);
  // The "text" argument makes the transcript a readable description of each screen, which is
  // sliced below.
  ASSERT_EQ(walk(json::array({waitFor(kSelection), tap("applyForSignatureBackgroundView"), tap("startButton"),
                              press("Confirm"), waitFor(kFields),
                              // Blocked by the empty national ID, then by its 13 characters, then by the
                              // e-mail without a final part; each time nothing is sent.
                              tap("emailTF"), type("emailTF", "ab@x"), tap("approveButton"), tap("nationalIdTF"),
                              type("nationalIdTF", "2990101123456"), tap("approveButton"), type("nationalIdTF", "7"),
                              tap("phoneTF"), type("phoneTF", "01001234567"), tap("approveButton"), tap("emailTF"),
                              type("emailTF", ".io"), tap("approveButton"), press("Continue")}),
                 "text"),
            host::kExitSuccess)
      << diagnostics_.str();
  const std::string text = transcript_.str();
  const auto at = text.find("screen " + std::string(kFields));
  ASSERT_NE(at, std::string::npos) << text;
  // Keeps only the part of the transcript from the fields screen up to the next popup, so the
  // checks below look only at what that screen described.
  const std::string shown = text.substr(at, text.find("popup", at) - at);
  for (const char* expected : {"#emailTF", "#nationalIdTF", "#phoneTF", "#approveButton \"Continue\""}) {
    EXPECT_NE(shown.find(expected), std::string::npos) << expected << "\n" << shown;
  }
  EXPECT_EQ(calls(kHasNationalId), 1u);
  // Only the final approval sends anything, and it carries all three values that were typed.
  EXPECT_EQ(
      bodies(kInsert),
      (std::vector<json>{json{
          {"status", 2}, {"nationalId", "29901011234567"}, {"phoneNumber", "01001234567"}, {"email", "ab@x.io"}}}));
}

TEST_P(ElectronicSignatureTest, AnUndecodableNationalIdAnswerEndsTheLoaderWithAPopup) {
  // The scenario makes the national-ID check answer with something that cannot be decoded.
  serve(kESignatureStep, scenarioFile("esign_check_undecodable"));
  ASSERT_EQ(walk(json::array({waitFor(kSelection), tap("applyForSignatureBackgroundView"), tap("startButton"),
                              press("Confirm"), waitFor("CustomPopupVC"), press("close"), waitFor(kSelection),
                              tap("skipButton"), press("Continue")})),
            host::kExitSuccess)
      << diagnostics_.str();
  auto seen = events();
  ASSERT_GE(seen.size(), 3u) << transcript_.str();
  // The third event is a generic error popup that can be closed; its "close" returns to the
  // selection, where skipping still sends status 3.
  EXPECT_EQ(seen[2], popup("error", "Something went wrong", {"Done"}, true));
  EXPECT_EQ(bodies(kInsert), (std::vector<json>{json{{"status", 3}}}));
}

// The insert refused: a refusal is shown with "Done" (reported) and the choice can be sent again; a
// 401 ends the session with "Exit"; on the fields screen a failed submission keeps what was typed
// and the next approval sends the same values again.
TEST_P(ElectronicSignatureTest, ARefusedInsertIsShownAndTheSameChoiceOrValuesAreSentAgain) {
  // The shared opening: choose "have a signature", confirm, then wait for the popup that the first
  // insert reply produces.
  const json choose = json::array({waitFor(kSelection), tap("haveSignatureBackgroundView"), tap("startButton"),
                                   press("Confirm"), waitFor("CustomPopupVC")});
  json refusedChoice = choose;
  // After "Done" the same choice is started again, so the second reply, an empty body, lets it
  // pass.
  for (const json& step : {press("Done"), waitFor(kSelection), tap("startButton"), press("Confirm"), press("Continue")})
    refusedChoice.push_back(step);
  // Skipping sends status 3, and the 401 reply gives a popup whose only way out is "Exit", which
  // ends the walk with a failure.
  const json sessionEnded =
      json::array({waitFor(kSelection), tap("skipButton"), waitFor("CustomPopupVC"), press("Exit")});
  const json fields =
      json::array({waitFor(kSelection), tap("applyForSignatureBackgroundView"), tap("startButton"), press("Confirm"),
                   waitFor(kFields), type("nationalIdTF", "29901011234567"), type("phoneTF", "01001234567"),
                   type("emailTF", "ab@x.io"), tap("approveButton"), waitFor("CustomPopupVC"), press("close"),
                   waitFor(kFields), tap("approveButton"), press("Continue")});
  const json typed = {
      {"status", 2}, {"nationalId", "29901011234567"}, {"phoneNumber", "01001234567"}, {"email", "ab@x.io"}};
  struct Case {
    const char* name;
    json replies;
    json script;
    int exitCode;
    std::vector<json> shown;  // events in order, after the selection screen's own
    std::vector<json> sent;
  };
  const json refusal = {{"status", 400}, {"body", {{"message", "Choice refused"}}}};
  const std::vector<Case> cases = {
      {"refused choice",
       json::array({refusal, {{"body", json::object()}}}),
       refusedChoice,
       host::kExitSuccess,
       {popup("error", "Choice refused", {"Done"}, true), failed("Choice refused")},
       {json{{"status", 1}}, json{{"status", 1}}}},
      {"401",
       json::array({{{"status", 401}, {"body", {{"message", "Session expired"}}}}}),
       sessionEnded,
       host::kExitFailure,
       {popup("error", "Session expired", {"Exit"}, false), failed("Session expired"), dismissed()},
       {json{{"status", 3}}}},
      {"failed fields",
       json::array({{{"status", 500}}, {{"body", json::object()}}}),
       fields,
       host::kExitSuccess,
       {popup("error", "Something went wrong", {"Done"}, true)},
       {typed, typed}},
  };
  // Each case serves its own list of insert replies, one reply per request in order.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing the recorded requests keeps each case's bodies apart from those of the case before
    // it.
    gateway_->clearRequests();
    serve(kESignatureStep, json{{"routes", {{kInsert, {{"replies", c.replies}}}}}});
    ASSERT_EQ(walk(c.script), c.exitCode) << diagnostics_.str() << transcript_.str();
    auto seen = events();
    auto at = seen.begin();
    // Each search starts at the previous match, so the wanted events must appear in this order,
    // though other events may come between them; for example, "failed" must follow the refusal
    // popup.
    for (const json& wanted : c.shown) {
      at = std::find(at, seen.end(), wanted);
      EXPECT_NE(at, seen.end()) << wanted.dump() << "\n" << transcript_.str();
    }
    EXPECT_EQ(bodies(kInsert), c.sent);
  }
}

// Every test runs once against "local" and once against "staging".
INSTANTIATE_TEST_SUITE_P(Environments, ElectronicSignatureTest, ::testing::Values("local", "staging"));

}  // namespace
}  // namespace talvex::testing
