/*
 * Runs the start-up sequence once per row of a table of failing gateway replies, one failure per
 * row, through the StartupTest fixture. Each row gives a mode and the scenario's routes. The test
 * checks the exact event log, which is loading toggles followed by a single error logged as its
 * kind and message. It also counts the distinct calls reached and confirms that the stored request
 * id is still the one the host configured. The reply forms used are an HTTP status with an
 * optional body, "drop" for a lost connection, "raw" for a body that cannot be decoded, and a
 * decodable body that lacks a required field. Together the rows show which error kind each step of
 * each mode maps a failure to.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "startup_test_support.h"

namespace talvex {
namespace {

// One failing call and what the sequence makes of it. An expected event ending in "*" matches
// any event that starts with the text before it.
struct FailureCase {
  // Becomes the generated test name, so it must be unique within the table and use only letters,
  // digits and underscores, as gtest requires.
  const char* name;
  // Selects which chain of calls the sequence makes.
  TalvexMode mode;
  // True makes onboarding go on to InitializeRequest after the steps. This is why those rows reach
  // three calls and show two loading pairs.
  bool skipTutorial;
  const char* routes;  // the "routes" object of the scenario
  std::size_t calls;   // calls reached (a dropped connection may be tried again by the transport)
  // The log expected in order, and its length must match exactly.
  std::vector<std::string> events;
};

// Combines the start-up fixture with gtest's parameter access, so each row runs with a freshly
// configured view model.
class StartupFailureTest : public testing::StartupTest, public ::testing::WithParamInterface<FailureCase> {};

// Each row must end in exactly one error, with every loading:true closed.
TEST_P(StartupFailureTest, EachFailureEndsTheSequenceWithOneError) {
  const FailureCase& c = GetParam();
  // Supplies every field any mode needs, so one configuration serves all rows. The host's
  // requestId is checked again at the end.
  configure({.tenantId = "tenant",
             .tenantSecret = "secret",
             .localizationCode = LocalizationEnum::en,
             .talvexMode = c.mode,
             .skipTutorial = c.skipTutorial,
             .levelOffTrustId = "lot",
             .applicantId = "applicant",
             .isEgyptionNationalId = true,
             .requestId = "host-request",
             .contractTemplateId = 1});
  // Wraps the row's route object into a scenario. Routes the row does not name are left for the
  // scenario to answer.
  useScenario(std::string(R"({"routes": )") + c.routes + "}");

  std::vector<std::string> seen = run();
  // Checked first and fatally, so the index loop below never reads past either vector. The whole
  // log is printed on mismatch.
  ASSERT_EQ(seen.size(), c.events.size()) << ::testing::PrintToString(seen);
  for (std::size_t i = 0; i < seen.size(); ++i) {
    const std::string& expected = c.events[i];
    // A trailing "*" turns the expectation into a prefix match on the seen event.
    if (expected.ends_with("*")) {
      EXPECT_TRUE(seen[i].starts_with(expected.substr(0, expected.size() - 1))) << seen[i];
    } else {
      EXPECT_EQ(seen[i], expected);
    }
  }
  std::vector<std::string> calls = routes();
  // std::unique removes only adjacent duplicates, so a call retried straight after a dropped
  // connection counts once. For example, two POSTs to the onboarding token route in a row count as
  // 1.
  calls.erase(std::unique(calls.begin(), calls.end()), calls.end());
  EXPECT_EQ(calls.size(), c.calls) << ::testing::PrintToString(calls);
  // No failure reaches the host or changes the request id.
  EXPECT_EQ(testing::storedRequestId(), "host-request");
}

const std::string kOnboardingToken = "/Auth/GenerateOnboardingSessionToken";

// Across the table, the onboarding token keeps its own error kinds, while any other step's failure
// is wrapped as UnExpectedError. That wrapping includes a 401 on steps and a 401 or undecodable
// reply on authentication initialize. The exceptions are onboarding InitializeRequest, which
// reports InternalServerError for a 500, and sign-contract Initialize, which reports ServerError
// with the server's message. Session-token failures for authentication, update, forget and sign
// contract come as AuthError, carrying the body's "message" or the first entry of its "error"
// list. Sign-contract rows open two loading intervals before either closes.
INSTANTIATE_TEST_SUITE_P(
    Table, StartupFailureTest,
    ::testing::Values(
        // Onboarding: the token and initialize failures of the family come as they are.
        FailureCase{"OnboardingTokenServerError",
                    TalvexMode::onboarding,
                    false,
                    R"({"/Auth/GenerateOnboardingSessionToken": {"status": 400, "body": {"message": "badTenant"}}})",
                    1,
                    {"loading:true", "loading:false", "error:ServerError:badTenant"}},
        FailureCase{"OnboardingTokenLostConnection",
                    TalvexMode::onboarding,
                    false,
                    R"({"/Auth/GenerateOnboardingSessionToken": {"drop": true}})",
                    1,
                    {"loading:true", "loading:false", "error:ConnectionError:noConnection"}},
        FailureCase{"OnboardingTokenUndecodable",
                    TalvexMode::onboarding,
                    false,
                    R"({"/Auth/GenerateOnboardingSessionToken": {"raw": "not json"}})",
                    1,
                    {"loading:true", "loading:false", "error:UnExpectedError:unExpectedError"}},
        // Step configuration: every failure wrapped as unexpected; only a lost connection says so.
        FailureCase{"StepsUnauthorized",
                    TalvexMode::onboarding,
                    false,
                    R"({"/Configuration/GetStepsConfiguration": {"status": 401}})",
                    2,
                    {"loading:true", "loading:false", "error:UnExpectedError:unExpectedError"}},
        FailureCase{"StepsLostConnection",
                    TalvexMode::onboarding,
                    false,
                    R"({"/Configuration/GetStepsConfiguration": {"drop": true}})",
                    2,
                    {"loading:true", "loading:false", "error:UnExpectedError:noConnection"}},
        FailureCase{"StepsUndecodable",
                    TalvexMode::onboarding,
                    false,
                    R"({"/Configuration/GetStepsConfiguration": {"raw": "{"}})",
                    2,
                    {"loading:true", "loading:false", "error:UnExpectedError:unExpectedError"}},
        FailureCase{"InitializeInternalServerError",
                    TalvexMode::onboarding,
                    true,
                    R"({"/onboarding/Request/InitializeRequest": {"status": 500}})",
                    3,
                    {"loading:true", "loading:false", "loading:true", "loading:false",
                     "error:InternalServerError:unExpectedError"}},
        FailureCase{"InitializeWithoutRequestId",
                    TalvexMode::onboarding,
                    true,
                    R"({"/onboarding/Request/InitializeRequest": {"body": {}}})",
                    3,
                    {"loading:true", "loading:false", "loading:true", "loading:false",
                     "error:UnExpectedError:unExpectedError"}},
        // Authentication: a failed token ends the session; the later calls are wrapped.
        FailureCase{"AuthenticationTokenServerError",
                    TalvexMode::authentication,
                    false,
                    R"({"/Auth/GenerateAuthRequestSessionToken": {"status": 400, "body": {"error": ["badLevel"]}}})",
                    1,
                    {"loading:true", "loading:false", "error:AuthError:badLevel"}},
        FailureCase{"AuthenticationTokenUndecodable",
                    TalvexMode::authentication,
                    false,
                    R"({"/Auth/GenerateAuthRequestSessionToken": {"raw": "[]"}})",
                    1,
                    {"loading:true", "loading:false", "error:AuthError:unExpectedError"}},
        FailureCase{
            "LevelOfTrustServerError",
            TalvexMode::authentication,
            false,
            R"({"/LevelOfTrust/GetCurrentSessionLevelOfTrustSteps": {"status": 403, "body": {"message": "m"}}})",
            2,
            {"loading:true", "loading:false", "error:UnExpectedError:unExpectedError"}},
        FailureCase{"AuthenticationInitializeUnauthorized",
                    TalvexMode::authentication,
                    false,
                    R"({"/authentication/AuthenticationRequest/InitializeRequest": {"status": 401}})",
                    3,
                    {"loading:true", "loading:false", "error:UnExpectedError:unExpectedError"}},
        FailureCase{"AuthenticationInitializeUndecodable",
                    TalvexMode::authentication,
                    false,
                    R"({"/authentication/AuthenticationRequest/InitializeRequest": {"raw": "nope"}})",
                    3,
                    {"loading:true", "loading:false", "error:UnExpectedError:unExpectedError"}},
        // Update and forget: the token is all they have, so its failure ends the session.
        FailureCase{"UpdateTokenLostConnection",
                    TalvexMode::update,
                    false,
                    R"({"/Auth/GenerateUpdateRequestSessionToken": {"drop": true}})",
                    1,
                    {"loading:true", "loading:false", "error:AuthError:noConnection"}},
        FailureCase{"UpdateTokenUndecodable",
                    TalvexMode::update,
                    false,
                    R"({"/Auth/GenerateUpdateRequestSessionToken": {"raw": "x"}})",
                    1,
                    {"loading:true", "loading:false", "error:AuthError:unExpectedError"}},
        FailureCase{
            "ForgetTokenUnauthorized",
            TalvexMode::forget,
            false,
            R"({"/Auth/GenerateForgetSessionTokenForOrganization": {"status": 401, "body": {"message": "gone"}}})",
            1,
            {"loading:true", "loading:false", "error:AuthError:gone"}},
        FailureCase{"ForgetTokenWithoutToken",
                    TalvexMode::forget,
                    false,
                    R"({"/Auth/GenerateForgetSessionTokenForOrganization": {"body": {}}})",
                    1,
                    {"loading:true", "loading:false", "error:AuthError:unExpectedError"}},
        // Sign contract: the token like the other session tokens, the initialize call as it is.
        FailureCase{
            "SignContractTokenServerError",
            TalvexMode::signContarct,
            false,
            R"({"/Auth/GenerateSignContractRequestSessionToken": {"status": 422, "body": {"message": "noTemplate"}}})",
            1,
            {"loading:true", "loading:false", "error:AuthError:noTemplate"}},
        FailureCase{"SignContractInitializeServerError",
                    TalvexMode::signContarct,
                    false,
                    R"({"/SignContractRequest/Initialize": {"status": 400, "body": {"message": "signed"}}})",
                    2,
                    {"loading:true", "loading:true", "loading:false", "loading:false", "error:ServerError:signed"}},
        FailureCase{"SignContractInitializeUndecodable",
                    TalvexMode::signContarct,
                    false,
                    R"({"/SignContractRequest/Initialize": {"raw": "<html>"}})",
                    2,
                    {"loading:true", "loading:true", "loading:false", "loading:false",
                     "error:UnExpectedError:unExpectedError"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace talvex
