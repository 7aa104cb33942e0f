// The terms step as an applicant meets it: the template shown (its text in the host's screen
// description) and accepted with its id, and nothing accepted after the id request failed; leaving through
// the warning popup; a template that cannot be shown or that never came ("Accept" disabled until a
// document is on show); an acceptance the gateway refuses.
#include <sys/stat.h>

#include "TalvexFramework/core/state/globales.h"
#include "compliance_contract/walk_support.h"
#include "platform/foundation/app_home.h"

namespace talvex::testing {
namespace {

using TermsAndConditionsTest = StepWalkTest;

constexpr const char* kTermsFile = "/onboarding/TermsAndConditionFile/GetTemplateById/12";
constexpr const char* kAccept = "/onboarding/TermsAndConditionInfo/InsertTermsAndConditionInfo";

std::filesystem::path termsFile() { return platform::foundation::documentsDirectory() / "TermsConditionFile12.pdf"; }

const json kTermsStep = json::array({step(10, "Terms")});

TEST_P(TermsAndConditionsTest, TheTemplateIsShownReadablyThenAcceptedWithItsId) {
  serve(kTermsStep);
  ASSERT_EQ(walk(json::array({json{{"wait", "TermsAndConditionsViewController"}}, json{{"tap", "agreeButton"}},
                              json{{"popup", "Continue"}}}),
                 "text"),
            host::kExitSuccess)
      << diagnostics_.str();
  // A person reading the transcript reads the terms: page count, then the first page's lines in
  // both languages.
  const std::string text = transcript_.str();
  const auto at = text.find("screen TermsAndConditionsViewController");
  ASSERT_NE(at, std::string::npos) << text;
  const std::string shown = text.substr(at, text.find("popup", at) - at);
  for (const char* expected :
       {"#textLbl \"Read Terms And Conditions\"", "#webview PDF, 2 pages", "\"Terms and Conditions\"",
        "\"By accepting you agree that we verify your identity\"", "الشروط والأحكام",
        "#agreeButton \"Accept Terms And Conditions\" enabled", "#exitButton \"Exit\" enabled"}) {
    EXPECT_NE(shown.find(expected), std::string::npos) << expected << "\n" << shown;
  }
  EXPECT_EQ(shown.find("Your rights"), std::string::npos) << "only the first page is described";

  EXPECT_EQ(calls(kTermsFile), 1u);
  ASSERT_EQ(bodies(kAccept).size(), 1u);
  EXPECT_EQ(bodies(kAccept)[0], (json{{"isAccept", true}, {"currentTermsAndConditionId", 12}}));
  EXPECT_FALSE(std::filesystem::exists(termsFile())) << "accepting deletes the template";
}

// Terms that were never shown cannot be accepted: after a failed id request "Accept" stays
// disabled, and the applicant leaves through "Exit".
TEST_P(TermsAndConditionsTest, AfterAFailedIdRequestNothingCanBeAccepted) {
  serve(kTermsStep, scenarioFile("terms_id_unavailable"));
  ASSERT_EQ(walk(json::array({json{{"wait", "CustomPopupVC"}}, json{{"popup", "close"}}, json{{"tap", "exitButton"}},
                              json{{"popup", "Exit"}}}),
                 "text"),
            host::kExitFailure)
      << diagnostics_.str();
  const std::string text = transcript_.str();
  EXPECT_NE(text.find("#agreeButton \"Accept Terms And Conditions\" disabled"), std::string::npos) << text;
  EXPECT_EQ(text.find("#agreeButton \"Accept Terms And Conditions\" enabled"), std::string::npos) << text;
  EXPECT_EQ(calls(kTermsFile), 0u);
  EXPECT_EQ(calls(kAccept), 0u);
}

TEST_P(TermsAndConditionsTest, ExitAsksFirstThenReportsTheApplicantsLeavingAndDeletesTheFile) {
  serve(kTermsStep);
  ASSERT_EQ(walk(json::array({json{{"wait", "TermsAndConditionsViewController"}}, json{{"tap", "exitButton"}},
                              json{{"wait", "CustomPopupVC"}}, json{{"popup", "Cancel"}},
                              json{{"wait", "TermsAndConditionsViewController"}}, json{{"tap", "exitButton"}},
                              json{{"wait", "CustomPopupVC"}}, json{{"popup", "Exit"}}})),
            host::kExitFailure)
      << diagnostics_.str();
  const json warning =
      popup("warning", "You must approve terms and conditiond in order to proceed", {"Exit", "Cancel"}, true);
  EXPECT_EQ(events(), (std::vector<json>{screen("TermsAndConditionsViewController"), warning, warning,
                                         failed("The applicant closed the verification"), dismissed()}))
      << transcript_.str();
  EXPECT_EQ(calls(kAccept), 0u);
  EXPECT_FALSE(std::filesystem::exists(termsFile()));
}

TEST_P(TermsAndConditionsTest, ATemplateThatDoesNotOpenOffersRetryAndExit) {
  serve(kTermsStep, scenarioFile("terms_not_a_pdf"));
  ASSERT_EQ(walk(json::array({json{{"wait", "CustomPopupVC"}}, json{{"popup", "Retry"}},
                              json{{"wait", "CustomPopupVC"}}, json{{"popup", "Exit"}}})),
            host::kExitFailure)
      << diagnostics_.str();
  auto seen = events();
  ASSERT_GE(seen.size(), 4u) << transcript_.str();
  EXPECT_EQ(seen[0], screen("TermsAndConditionsViewController"));
  EXPECT_EQ(seen[1], popup("error", "Something went wrong", {"Retry", "Exit"}, false));
  EXPECT_EQ(seen.end()[-2], failed("unExpectedError"));
  EXPECT_EQ(calls(kTermsFile), 2u) << "retry downloads again";
  EXPECT_EQ(calls(kAccept), 0u);
  EXPECT_FALSE(std::filesystem::exists(termsFile()));
}

// A download that gives no document is offered again like a document that cannot be shown, and
// nothing can be accepted meanwhile.
TEST_P(TermsAndConditionsTest, ADownloadWithoutADocumentOffersRetryAndExit) {
  const json cases[] = {
      {{"status", 201}, {"body", json::object()}},
      {{"status", 204}},
      {{"raw", ""}, {"contentType", "application/pdf"}},
  };
  for (const auto& reply : cases) {
    SCOPED_TRACE(reply.dump());
    gateway_->clearRequests();
    serve(kTermsStep, json{{"routes", {{"/onboarding/TermsAndConditionFile/GetTemplateById/*", reply}}}});
    ASSERT_EQ(walk(json::array({json{{"wait", "CustomPopupVC"}}, json{{"popup", "Retry"}},
                                json{{"wait", "CustomPopupVC"}}, json{{"popup", "Exit"}}})),
              host::kExitFailure)
        << diagnostics_.str();
    auto seen = events();
    ASSERT_GE(seen.size(), 4u) << transcript_.str();
    EXPECT_EQ(seen[1], popup("error", "Something went wrong", {"Retry", "Exit"}, false));
    EXPECT_EQ(seen.end()[-2], failed("unExpectedError"));
    EXPECT_GE(calls(kTermsFile), 2u) << "retry downloads again";
    EXPECT_EQ(calls(kAccept), 0u);
  }
}

TEST_P(TermsAndConditionsTest, ARefusedAcceptanceEndsTheSessionAndTheFileGoesWithTheFramework) {
  serve(kTermsStep,
        json{{"routes", {{kAccept, {{"status", 400}, {"body", {{"error", {"Terms already answered"}}}}}}}}});
  ASSERT_EQ(walk(json::array({json{{"wait", "TermsAndConditionsViewController"}}, json{{"tap", "agreeButton"}},
                              json{{"wait", "CustomPopupVC"}}, json{{"popup", "Exit"}}})),
            host::kExitFailure)
      << diagnostics_.str();
  auto seen = events();
  ASSERT_GE(seen.size(), 3u) << transcript_.str();
  EXPECT_EQ(seen[1], popup("error", "Terms already answered", {"Exit"}, false));
  EXPECT_EQ(seen[2], failed("Terms already answered"));
  // However the framework closes, the template on show goes with it.
  EXPECT_FALSE(std::filesystem::exists(termsFile()));
}

// An id answer that does not decode (no "status") downloads nothing and offers "Retry", which asks
// for the id again, and "Exit".
TEST_P(TermsAndConditionsTest, AnIdAnswerThatDoesNotDecodeOffersRetry) {
  const json undecodable = {{"body", {{"id", 12}}}};
  serve(kTermsStep, json{{"routes",
                          {{"/onboarding/TermsAndConditionInfo/GetDefaultTermsId",
                            {{"replies", json::array({undecodable, {{"body", {{"status", 12}}}}})}}}}}});
  ASSERT_EQ(walk(json::array({json{{"wait", "CustomPopupVC"}}, json{{"popup", "Retry"}},
                              json{{"wait", "TermsAndConditionsViewController"}}, json{{"tap", "agreeButton"}},
                              json{{"popup", "Continue"}}})),
            host::kExitSuccess)
      << diagnostics_.str() << transcript_.str();
  auto seen = events();
  ASSERT_GE(seen.size(), 2u) << transcript_.str();
  EXPECT_EQ(seen[1], popup("error", "Something went wrong", {"Retry", "Exit"}, false));
  EXPECT_EQ(calls("/onboarding/TermsAndConditionInfo/GetDefaultTermsId"), 2u);
  EXPECT_EQ(calls(kTermsFile), 1u);
  EXPECT_EQ(bodies(kAccept), (std::vector<json>{json{{"isAccept", true}, {"currentTermsAndConditionId", 12}}}));

  // Exit instead reports the failure and closes the framework, having downloaded nothing.
  gateway_->clearRequests();
  serve(kTermsStep, json{{"routes", {{"/onboarding/TermsAndConditionInfo/GetDefaultTermsId", undecodable}}}});
  ASSERT_EQ(walk(json::array({json{{"wait", "CustomPopupVC"}}, json{{"popup", "Exit"}}})), host::kExitFailure)
      << diagnostics_.str() << transcript_.str();
  seen = events();
  ASSERT_GE(seen.size(), 2u) << transcript_.str();
  EXPECT_EQ(seen.end()[-2], failed("unExpectedError"));
  EXPECT_EQ(seen.back(), dismissed());
  EXPECT_EQ(calls(kTermsFile), 0u);
  EXPECT_TRUE(bodies(kAccept).empty());
}

INSTANTIATE_TEST_SUITE_P(Environments, TermsAndConditionsTest, ::testing::Values("local", "staging"));

}  // namespace
}  // namespace talvex::testing
