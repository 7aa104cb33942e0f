// The example host's session against hand-built framework screens: screen and popup detection,
// the listener's calls, scripted taps and typing, and the time-outs.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "TalvexFramework/core/config/talvex_error_model.h"
#include "TalvexFramework/core/config/talvex_success_model.h"
#include "TalvexFramework/core/localization/talvex_localizations.h"
#include "TalvexFramework/core/state/globales.h"
#include "TalvexFramework/uikit/base/custom_popup_vc.h"
#include "e2e/transcript_lines.h"
#include "examples/host/host_run.h"
#include "platform/dispatch/dispatch_queue.h"
#include "platform/dispatch/run_loop.h"
#include "platform/ui/button.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/text_field.h"
#include "support/test_environment.h"

namespace talvex::host {
namespace {

namespace ui = platform::ui;

// Uses the id as both the accessibility identifier and the title. Scripts find a control by that
// identifier, and the text transcript test looks for "#nextButton" and "#askButton". The default
// frame is the top-left slot at (10, 10), 100 by 40.
std::shared_ptr<ui::UIButton> addButton(ui::UIViewController& screen, const std::string& id,
                                        ui::CGRect frame = {{10, 10}, {100, 40}}) {
  auto button = std::make_shared<ui::UIButton>(ui::UIButtonType::system, frame);
  button->accessibilityIdentifier = id;
  button->setTitle(id, ui::UIControlState::normal);
  screen.view()->addSubview(button);
  return button;
}

// The last screen: its button brings up a popup whose "Continue" reports success and whose "Exit"
// reports failure; both end the framework.
class AskScreen : public ui::UIViewController {
 public:
  // Takes the session's listener so the popup buttons can report to it.
  explicit AskScreen(std::shared_ptr<TalvexCallBack> listener) : listener_(std::move(listener)) {}
  void viewDidLoad() override {
    // sharedAs needs the screen to be owned by a shared_ptr, which goNext's make_shared provides.
    addButton(*this, "askButton")->addTarget(sharedAs<AskScreen>(), &AskScreen::ask, ui::touchUpInside);
  }
  void ask() {
    // Copied so the button actions capture the listener by value and keep working after the popup
    // outlives this call.
    auto listener = listener_;
    // Held weakly so the popup's actions do not keep the framework alive; if it has already gone,
    // there is nothing left to dismiss.
    auto framework = std::weak_ptr<ui::UIViewController>(navigationController());
    // Builds a popup button action that first reports through `report` and then ends the
    // framework.
    auto end = [framework](std::function<void()> report) {
      return [framework, report](ui::UIViewController&) {
        report();
        // The popup is still closing: the framework goes once that has ended.
        auto shown = framework.lock();
        if (!shown) return;
        // The dismissal waits for the popup's closing transition to end. It asks the navigation
        // controller's presenter to dismiss, which closes the whole framework.
        shown->transitionCoordinator()->animate(nullptr, [framework] {
          if (auto still = framework.lock()) still->presentingViewController()->dismiss(true);
        });
      };
    };
    // The first button is titled "continue", but the cases below expect the transcript and the
    // script to name it "Continue". hasCloseButton produces "close":true in the JSON and "[close]"
    // in the text transcript.
    CustomPopupVC::presentOver(
        *this, CustomPopupVC::make({.firstButtonAction = end([listener] {
                                      // Shows up in the transcript as documentNumber "29001" and
                                      // applicantId "app-7".
                                      listener->talvexDidSucceed(internal::makeSuccessModel("29001", "app-7"));
                                    }),
                                    .secondButtonAction = end([listener] {
                                      // No applicant id is given, so the failure callback shows
                                      // "applicantId":null.
                                      listener->talvexDidFail(internal::makeErrorModel("left", std::nullopt));
                                    }),
                                    .firstButtonTitle = "continue",
                                    .secondButtonTitle = "Exit",
                                    .bodyText = "Are you sure?",
                                    .popupType = PopupType::warning,
                                    .hasCloseButton = true}));
  }

 private:
  std::shared_ptr<TalvexCallBack> listener_;
};

// The first screen: a name field, a button that pushes the ask screen, and two buttons that report
// an outcome but leave the framework open.
class NameScreen : public ui::UIViewController {
 public:
  explicit NameScreen(std::shared_ptr<TalvexCallBack> listener) : listener_(std::move(listener)) {}
  void viewDidLoad() override {
    // The field sits below the next button (y 60), and the later buttons step down to y 110 and y
    // 160. Each control then has its own place for hit-testing.
    field = std::make_shared<ui::UITextField>(ui::CGRect{{10, 60}, {200, 40}});
    field->accessibilityIdentifier = "nameField";
    view()->addSubview(field);
    addButton(*this, "nextButton")->addTarget(sharedAs<NameScreen>(), &NameScreen::goNext, ui::touchUpInside);
    addButton(*this, "succeedButton", {{10, 110}, {100, 40}})
        ->addTarget(sharedAs<NameScreen>(), &NameScreen::succeed, ui::touchUpInside);
    addButton(*this, "failButton", {{10, 160}, {100, 40}})
        ->addTarget(sharedAs<NameScreen>(), &NameScreen::fail, ui::touchUpInside);
    // Starts a chain of main-queue work that never leaves the queue idle while the screen lives.
    if (keepsMainQueueBusy) platform::dispatch::DispatchQueue::main()->async(PostsItselfAgain{sharedAs<NameScreen>()});
    // With no coverFor, no loader is added.
    if (!coverFor) return;
    // A loader over the whole screen for a while.
    auto cover = std::make_shared<ui::UIView>(view()->bounds());
    view()->addSubview(cover);
    // Removed after coverFor seconds, e.g. 0.3 in the tap-waiting test.
    platform::dispatch::DispatchQueue::main()->asyncAfter(platform::dispatch::timeInterval(*coverFor),
                                                          [cover] { cover->removeFromSuperview(); });
    // Kept weakly, so goNext can tell whether the loader is still attached.
    loader = cover;
  }
  void goNext() {
    // If the loader is still in the view when the tap arrives, the tap went through it. The test
    // expects this never to happen.
    if (auto cover = loader.lock(); cover && cover->superview()) tappedThroughTheLoader = true;
    navigationController()->pushViewController(std::make_shared<AskScreen>(listener_), true);
  }
  // Reports success but leaves the framework presented, so the host only learns of the outcome and
  // then times out waiting for dismissal.
  void succeed() { listener_->talvexDidSucceed(internal::makeSuccessModel("29001", "app-7")); }
  void fail() { listener_->talvexDidFail(internal::makeErrorModel("left", std::nullopt)); }
  // Work on the main queue that posts itself again for as long as the screen lives.
  struct PostsItselfAgain {
    std::weak_ptr<NameScreen> screen;
    void operator()() const {
      // Re-posts a copy of itself. Once the screen is released, lock fails and the chain stops.
      if (screen.lock()) platform::dispatch::DispatchQueue::main()->async(*this);
    }
  };

  // Created in viewDidLoad. The tests read its text after the run to see whether typing reached
  // it.
  std::shared_ptr<ui::UITextField> field;
  // This and keepsMainQueueBusy are set by the fixture before the navigation controller is built.
  std::optional<double> coverFor;
  bool keepsMainQueueBusy = false;
  std::weak_ptr<ui::UIView> loader;
  bool tappedThroughTheLoader = false;

 private:
  std::shared_ptr<TalvexCallBack> listener_;
};

class HostSessionTest : public ::testing::Test {
 protected:
  // Both construction and destruction reset the main run loop. The destructor also clears the
  // stored init record, so no test sees the previous one's.
  HostSessionTest() { platform::dispatch::RunLoop::main().resetForTesting(); }
  ~HostSessionTest() override {
    platform::dispatch::RunLoop::main().resetForTesting();
    Globales::shared().setTalvexInitModel(std::nullopt);
  }

  // An entry as the framework's own sets up a session: the record stored, the language chosen.
  FrameworkEntry entry() {
    // Stands in for the framework's entry, and the host calls it in its place. The second argument
    // is ignored.
    return [this](TalvexInitModel record, std::shared_ptr<ui::UIViewController>) {
      auto listener = record.talvexCallback();
      // As the URL session's queue calls it, off the main thread.
      std::thread([listener] { listener->didInitializeRequest("request-9"); }).join();
      TalvexLocalizations::shared().setLanguage(record.localizationLanguage());
      // The language is read before the record is moved into Globales.
      Globales::shared().setTalvexInitModel(std::move(record));
      // Kept in the fixture so a test can inspect the screen's field and flags after runHost
      // returns.
      first = std::make_shared<NameScreen>(listener);
      first->coverFor = coverFor;
      first->keepsMainQueueBusy = keepsMainQueueBusy;
      auto navigation = ui::UINavigationController::make(first);
      // Full screen, so the framework's screen covers the host's screen.
      navigation->modalPresentationStyle = ui::UIModalPresentationStyle::fullScreen;
      return navigation;
    };
  }

  // Writes the script to script.json in the app home, overwriting it each run. Passing flags
  // replaces the JSON default, so {"--timeout", "0.2"} leaves the transcript format at the host's
  // default. "--script" is always appended last.
  int run(const std::string& script, std::vector<std::string> flags = {"--transcript", "json"}) {
    auto file = testing::appHome() / "script.json";
    std::ofstream(file) << script;
    flags.insert(flags.end(), {"--script", file.string()});
    auto options = parseHostFlags(flags);
    EXPECT_TRUE(options) << options.error();
    // Passing entry() makes the host present the hand-built screens in place of the framework.
    return runHost(*options, transcript, diagnostics, entry());
  }

  std::vector<std::string> lines() const { return transcriptLines(transcript.str()); }

  std::shared_ptr<NameScreen> first;
  std::optional<double> coverFor;
  bool keepsMainQueueBusy = false;
  std::ostringstream transcript, diagnostics;
};

// The shared opening of the scripts. It ends with ", " so a test appends its popup step and the
// closing "]".
constexpr const char* kToThePopup = R"([{"wait": "NameScreen"}, {"type": {"id": "nameField", "text": "Ada"}},
    {"tap": "nextButton"}, {"wait": "AskScreen"}, {"tap": "askButton"}, {"wait": "CustomPopupVC"}, )";

TEST_F(HostSessionTest, ReportsScreensPopupAndCallbacksInOrderAndEndsWithTheReport) {
  struct Case {
    const char* button;
    int exitCode;
    const char* report;
  };
  // "Continue" is the popup's first button, which reports success; "Exit" is its second, which
  // reports failure.
  const Case cases[] = {
      {"Continue", kExitSuccess,
       R"({"event":"callback","name":"talvexDidSucceed","applicantId":"app-7","documentNumber":"29001"})"},
      {"Exit", kExitFailure, R"({"event":"callback","name":"talvexDidFail","errorMessage":"left","applicantId":null})"},
  };
  for (const auto& c : cases) {
    // The streams are emptied per case, since the fixture and its streams serve both runs. first
    // is replaced by each run's new screen.
    transcript.str("");
    diagnostics.str("");
    // E.g. the first case's script ends {"popup": "Continue"}] and must exit with kExitSuccess.
    EXPECT_EQ(run(std::string(kToThePopup) + R"({"popup": ")" + c.button + R"("}])"), c.exitCode) << diagnostics.str();
    EXPECT_EQ(first->field->text, "Ada");
    EXPECT_EQ(
        lines(),
        (std::vector<std::string>{
            R"({"event":"callback","name":"didInitializeRequest","requestId":"request-9"})",
            R"({"event":"screen","screen":"NameScreen"})",
            R"({"event":"screen","screen":"AskScreen"})",
            R"({"event":"popup","type":"warning","body":"Are you sure?","buttons":["Continue","Exit"],"close":true})",
            c.report,
            R"({"event":"dismissed"})",
        }))
        << c.button;
  }
}

TEST_F(HostSessionTest, TheTextTranscriptDescribesEachNewScreen) {
  EXPECT_EQ(run(std::string(kToThePopup) + R"({"popup": "Continue"}])", {"--transcript", "text"}), kExitSuccess);
  const std::string text = transcript.str();
  auto name = text.find("screen NameScreen\n");
  auto ask = text.find("screen AskScreen\n");
  ASSERT_NE(name, std::string::npos) << text;
  ASSERT_NE(ask, std::string::npos) << text;
  // Searching only between the two screen headers proves "#nextButton" was listed under NameScreen
  // and not under AskScreen.
  EXPECT_NE(text.substr(name, ask - name).find("#nextButton"), std::string::npos) << text;
  EXPECT_NE(text.find("#askButton", ask), std::string::npos) << text;
  EXPECT_NE(text.find("popup warning: \"Are you sure?\"\n  buttons: [Continue] [Exit] [close]\n"), std::string::npos)
      << text;
}

TEST_F(HostSessionTest, ClosingThePopupLeavesTheScreenUntilTheTimeOut) {
  EXPECT_EQ(run(std::string(kToThePopup) + R"({"popup": "close"}, {"wait": "AskScreen"}])",
                {"--transcript", "json", "--timeout", "1"}),
            kExitTimedOut);
  // The popup going away is no new screen; the host then waits for an end that never comes.
  auto seen = lines();
  ASSERT_FALSE(seen.empty());
  // The popup stays the last event: closing it adds no screen line, callback or dismissal.
  EXPECT_EQ(seen.back().find(R"({"event":"popup")"), 0u) << transcript.str();
  EXPECT_NE(diagnostics.str().find("not dismissed within 1 s; on top: AskScreen"), std::string::npos)
      << diagnostics.str();
}

TEST_F(HostSessionTest, TapsAndTypingWaitUntilTheControlCanBeHit) {
  // The loader covers NameScreen for 0.3 s. Typing and the tap must wait for it, yet still finish
  // well within the run's 20-second default time-out.
  coverFor = 0.3;
  EXPECT_EQ(run(std::string(kToThePopup) + R"({"popup": "Continue"}])"), kExitSuccess) << diagnostics.str();
  EXPECT_EQ(first->field->text, "Ada");
  EXPECT_FALSE(first->tappedThroughTheLoader);
}

// The main queue is never idle: each action still comes, once the host has run a bounded share of
// that work.
TEST_F(HostSessionTest, WorkThatKeepsPostingItselfDoesNotHoldTheActions) {
  // The self-reposting work starts when NameScreen loads and lasts until the screen is released.
  keepsMainQueueBusy = true;
  EXPECT_EQ(run(std::string(kToThePopup) + R"({"popup": "Continue"}])"), kExitSuccess) << diagnostics.str();
  EXPECT_EQ(first->field->text, "Ada");
}

TEST_F(HostSessionTest, AStepThatCannotBeDoneTimesOutWithExitThree) {
  struct Case {
    const char* script;
    const char* says;
  };
  const Case cases[] = {
      {R"([{"wait": "NameScreen"}, {"popup": "Continue"}])", "step 2 (popup button \"Continue\") was not done"},
      {R"([])", "not dismissed within 0.2 s"},
  };
  for (const auto& c : cases) {
    diagnostics.str("");
    // Both cases end with kExitTimedOut, whichever step was left undone.
    EXPECT_EQ(run(c.script, {"--timeout", "0.2"}), kExitTimedOut) << c.script;
    EXPECT_NE(diagnostics.str().find(c.says), std::string::npos) << diagnostics.str();
  }
}

TEST_F(HostSessionTest, AReportThatLeavesTheFrameworkOpenDecidesTheExitCodeAfterTheTimeOut) {
  struct Case {
    const char* button;
    int exitCode;
    const char* says;
  };
  // The report already made decides the code even though the run timed out: the failure report
  // gives kExitFailure and the success report gives kExitSuccess.
  const Case cases[] = {
      {"failButton", kExitFailure,
       "not dismissed within 0.6 s after the failure report (talvexDidFail); on top: NameScreen"},
      {"succeedButton", kExitSuccess,
       "not dismissed within 0.6 s after the success report (talvexDidSucceed); on top: NameScreen"},
  };
  // Longer than the framework's presentation, during which nothing can be tapped.
  for (const auto& c : cases) {
    diagnostics.str("");
    EXPECT_EQ(run(std::string(R"([{"wait": "NameScreen"}, {"tap": ")") + c.button + R"("}])", {"--timeout", "0.6"}),
              c.exitCode)
        << c.button;
    EXPECT_NE(diagnostics.str().find(c.says), std::string::npos) << diagnostics.str();
  }
}

TEST_F(HostSessionTest, AControlThatNeverBecomesUsableIsAScriptError) {
  struct Case {
    const char* script;
    const char* says;
  };
  const Case cases[] = {
      {R"([{"tap": "missingButton"}])",
       "script error: step 1 (tap \"missingButton\") could not be done within 0.2 s: no control with that id"},
      {R"([{"type": {"id": "nextButton", "text": "x"}}])",
       "script error: step 1 (type \"x\" into \"nextButton\") could not be done within 0.2 s: UIButton "
       "\"nextButton\" takes no text"},
  };
  for (const auto& c : cases) {
    diagnostics.str("");
    EXPECT_EQ(run(c.script, {"--timeout", "0.2"}), kExitUsage) << c.script;
    EXPECT_NE(diagnostics.str().find(c.says), std::string::npos) << diagnostics.str();
  }
}

}  // namespace
}  // namespace talvex::host
