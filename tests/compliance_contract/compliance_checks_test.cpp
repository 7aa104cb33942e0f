// The AML, CSO and NTRA checks as an applicant meets them: sent without any action once the
// screen is shown, passing on to the next step, refused (by the answer or by a 4xx) with only
// "Exit", and undecodable or failing with "Retry" and "Exit".
#include "compliance_contract/walk_support.h"

namespace talvex::testing {
namespace {

using ComplianceChecksTest = StepWalkTest;

constexpr const char* kAml = "/onboarding/AmlInfo/CheckIsAmlWhiteList";
constexpr const char* kCso = "/onboarding/CsoInfo/CheckIsCsoWhiteList";
constexpr const char* kNtra = "/onboarding/NtraInfo/CheckPhoneWithNtra";

// One row per check: the screen class name the walk reports, the step id to serve, the route the
// gateway counts calls on, and the text a rejected reply carries.
struct Check {
  const char* screen;
  int stepId;
  const char* route;
  const char* rejection;  // the message of checks_rejected.json
};
// The step ids 9, 14 and 13 are the ones the passing test serves, so each row can also be walked
// alone as a one-step flow.
const Check kChecks[] = {
    {"AMLCheckViewController", 9, kAml, "The applicant is on the AML watch list"},
    {"CSOCheckViewController", 14, kCso, "The applicant is not on the CSO whitelist"},
    {"NTRACheckViewController", 13, kNtra, "The phone number failed the NTRA check"},
};

// Three steps are served in order, and the only scripted action is "Continue" on the closing
// popup. The three screens following each other with no popup between them shows that each check
// went on by itself.
TEST_P(ComplianceChecksTest, PassingChecksHandOverStepByStepWithoutAnyAction) {
  serve(json::array({step(9, "AML"), step(14, "CSO"), step(13, "NTRA")}));
  ASSERT_EQ(walk(json::array({json{{"popup", "Continue"}}})), host::kExitSuccess) << diagnostics_.str();
  EXPECT_EQ(events(), (std::vector<json>{screen("AMLCheckViewController"), screen("CSOCheckViewController"),
                                         screen("NTRACheckViewController"), registered(), succeeded(), dismissed()}))
      << transcript_.str();
  // Each route is called exactly once, and its body counts as absent whether it came as
  // unparsable, null or empty JSON.
  for (const char* route : {kAml, kCso, kNtra}) {
    ASSERT_EQ(calls(route), 1u) << route;
    EXPECT_TRUE(bodies(route)[0].is_discarded() || bodies(route)[0].is_null() || bodies(route)[0].empty()) << route;
  }
}

// Under checks_refused every screen, CSO and NTRA included, shows the same AML text with "Exit" as
// its only button, and the host then gets that same text as the failure.
TEST_P(ComplianceChecksTest, AnAnswerOfNoShowsTheAmlTextWithExitAlone) {
  for (const Check& check : kChecks) {
    SCOPED_TRACE(check.screen);
    serve(json::array({step(check.stepId, "check")}), scenarioFile("checks_refused"));
    // The script waits for the popup before pressing "Exit", so the press can't land before the
    // reply has arrived.
    ASSERT_EQ(walk(json::array({json{{"wait", "CustomPopupVC"}}, json{{"popup", "Exit"}}})), host::kExitFailure)
        << diagnostics_.str();
    EXPECT_EQ(events(), (std::vector<json>{screen(check.screen),
                                           popup("error", "Kindly check AML to clear your name", {"Exit"}, false),
                                           failed("Kindly check AML to clear your name"), dismissed()}))
        << transcript_.str();
  }
}

// Unlike the refusal, here the popup and the host failure both carry the row's own rejection text.
TEST_P(ComplianceChecksTest, ARejectionCarriesTheGatewaysMessageToThePopupAndTheHost) {
  for (const Check& check : kChecks) {
    SCOPED_TRACE(check.screen);
    serve(json::array({step(check.stepId, "check")}), scenarioFile("checks_rejected"));
    ASSERT_EQ(walk(json::array({json{{"wait", "CustomPopupVC"}}, json{{"popup", "Exit"}}})), host::kExitFailure)
        << diagnostics_.str();
    EXPECT_EQ(events(), (std::vector<json>{screen(check.screen), popup("error", check.rejection, {"Exit"}, false),
                                           failed(check.rejection), dismissed()}))
        << transcript_.str();
  }
}

TEST_P(ComplianceChecksTest, AnUndecodableAnswerOffersRetryAndExit) {
  for (const Check& check : kChecks) {
    SCOPED_TRACE(check.screen);
    serve(json::array({step(check.stepId, "check")}), scenarioFile("checks_undecodable"));
    // The count is taken before the walk so that only this walk's calls are measured: one first
    // call plus one after "Retry" gives 2.
    const std::size_t before = calls(check.route);
    ASSERT_EQ(walk(json::array({json{{"wait", "CustomPopupVC"}}, json{{"popup", "Retry"}},
                                json{{"wait", "CustomPopupVC"}}, json{{"popup", "Exit"}}})),
              host::kExitFailure)
        << diagnostics_.str();
    auto seen = events();
    // Only both ends of the events are pinned, since the popup comes again after the retry; at
    // least four events must exist.
    ASSERT_GE(seen.size(), 4u) << transcript_.str();
    EXPECT_EQ(seen[0], screen(check.screen));
    EXPECT_EQ(seen[1], popup("error", "Something went wrong", {"Retry", "Exit"}, false));
    // end()[-2] is the event before the last one: the host hears the failure as "unExpectedError",
    // not as the popup's text.
    EXPECT_EQ(seen.end()[-2], failed("unExpectedError"));
    EXPECT_EQ(seen.back(), dismissed());
    EXPECT_EQ(calls(check.route) - before, 2u);
  }
}

TEST_P(ComplianceChecksTest, AServerFailureIsRetriedUnderTheLoaderAndThenPasses) {
  // The replies are used in turn: a 500 first, then a body with status true.
  serve(json::array({step(9, "AML")}),
        json{{"routes",
              {{kAml, {{"replies", json::array({json{{"status", 500}}, json{{"body", {{"status", true}}}}})}}}}}});
  // Retry on the error popup sends the second call, which passes; "Continue" then closes the
  // success popup.
  ASSERT_EQ(walk(json::array({json{{"wait", "CustomPopupVC"}}, json{{"popup", "Retry"}}, json{{"popup", "Continue"}}})),
            host::kExitSuccess)
      << diagnostics_.str();
  EXPECT_EQ(events(), (std::vector<json>{screen("AMLCheckViewController"),
                                         popup("error", "Something went wrong", {"Retry", "Exit"}, false), registered(),
                                         succeeded(), dismissed()}))
      << transcript_.str();
  EXPECT_EQ(calls(kAml), 2u);
}

// Every test runs once per environment, local and staging.
INSTANTIATE_TEST_SUITE_P(Environments, ComplianceChecksTest, ::testing::Values("local", "staging"));

}  // namespace
}  // namespace talvex::testing
