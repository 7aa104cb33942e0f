// The shipped failure scenarios of the phone and e-mail steps (gateway/scenarios/contacts/*.json)
// played against the screens by the example host, in the local and the staging environment, and
// the add-phone screen's own failures: each ends where the applicant can see why and go on.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "e2e/transcript_lines.h"
#include "examples/host/host_run.h"
#include "gateway/gateway.h"
#include "platform/dispatch/run_loop.h"
#include "support/local_gateway.h"
#include "support/test_environment.h"

namespace talvex::host {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const json kContactSteps = json::array({{{"registrationStepId", 3}, {"registrationStepName", "Phone"}},
                                        {{"registrationStepId", 4}, {"registrationStepName", "Email"}}});

// Script pieces: to the phone entry screen, a number submitted and confirmed, a code typed.
constexpr const char* kToPhone =
    R"({"wait": "TutorialViewController"}, {"tap": "skipButton"}, {"wait": "AddMobileNumberViewController"})";
constexpr const char* kSubmitPhone =
    R"({"type": {"id": "phoneNumberTF", "text": "01098765432"}}, {"tap": "submitButton"}, {"popup": "Confirm"})";
constexpr const char* kPhoneCode =
    R"({"wait": "MobileOtpVerificationViewController"}, {"type": {"id": "otpField", "text": "123456"}})";
constexpr const char* kToEmailCode =
    R"({"wait": "ManageMobileNumbersViewController"}, {"tap": "approveButton"}, {"wait": "AddEmailViewController"},
       {"type": {"id": "emailTF", "text": "applicant@example.com"}}, {"tap": "submitButton"}, {"popup": "Confirm"},
       {"wait": "EmailOtpVerificationViewController"}, {"type": {"id": "otpField", "text": "123456"}})";

struct Case {
  std::string name;
  json routes;         // the scenario's routes (the contact steps' list is added)
  std::string script;  // the script's steps, without the brackets
  int exitCode;
  std::vector<json> events;  // events the transcript must hold, each matched on its given fields
  std::vector<std::pair<std::string, std::size_t>> calls;  // route, how many times the gateway saw it
};

json popupOf(const std::string& body, std::vector<std::string> buttons) {
  return {{"event", "popup"}, {"body", body}, {"buttons", std::move(buttons)}};
}
json failed(const std::string& message) {
  return {{"event", "callback"}, {"name", "talvexDidFail"}, {"errorMessage", message}};
}

json shippedRoutes(const std::string& file) {
  std::ifstream in(fs::path(TALVEX_GATEWAY_SCENARIOS_DIR) / "contacts" / file);
  json scenario = json::parse(in, nullptr, false);
  EXPECT_FALSE(scenario.is_discarded()) << file;
  return scenario.value("routes", json::object());
}

class ContactScenariosTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override { platform::dispatch::RunLoop::main().resetForTesting(); }
  void TearDown() override { platform::dispatch::RunLoop::main().resetForTesting(); }

  void walk(const Case& c) {
    SCOPED_TRACE(c.name);
    auto gateway = talvex::testing::startLocalGateway();
    ASSERT_TRUE(gateway);
    json routes = c.routes;
    routes["/Configuration/GetStepsConfiguration"] = {{"body", kContactSteps}};
    talvex::testing::useScenario(*gateway, json{{"routes", routes}}.dump());
    auto script = talvex::testing::appHome() / "contacts.json";
    std::ofstream(script) << "[" << c.script << "]";
    std::vector<std::string> flags{"--script", script.string(), "--transcript", "json", "--timeout", "4"};
    if (std::string(GetParam()) == "staging") flags.insert(flags.end(), {"--environment", "staging"});
    auto options = parseHostFlags(flags);
    ASSERT_TRUE(options) << options.error();
    std::ostringstream transcript, diagnostics;
    EXPECT_EQ(runHost(*options, transcript, diagnostics), c.exitCode) << diagnostics.str() << transcript.str();
    expectEventsIn(transcript.str(), c.events);
    for (const auto& [route, count] : c.calls) {
      EXPECT_EQ(std::ranges::count_if(gateway->requests(), [&](const auto& r) { return r.route == route; }),
                static_cast<std::ptrdiff_t>(count))
          << route;
    }
    talvex::testing::stopLocalGateway(gateway);
  }
};

const std::string kAddPhone = "/onboarding/PhoneInfo";
const std::string kSendPhoneCode = "/onboarding/PhoneInfo/SendOtp";
const std::string kCheckPhoneCode = "/onboarding/PhoneInfo/ValidateOTP";
const std::string kCheckEmailCode = "/onboarding/EmailInfo/ValidateOTP";
const std::string kCountries = "/Lookups/Countries";

// Each shipped scenario file as the applicant meets it.
TEST_P(ContactScenariosTest, TheShippedFailureScenarios) {
  const std::string toPhone = kToPhone;
  const std::string submitted = toPhone + "," + kSubmitPhone;
  const bool staging = std::string(GetParam()) == "staging";
  const std::vector<Case> cases = {
      {"code_expired.json, phone",
       shippedRoutes("code_expired.json"),
       submitted + "," + kPhoneCode + R"(, {"wait": "CustomPopupVC"}, {"popup": "Done"})",
       kExitFailure,
       {popupOf("The code has expired, ask for a new one", {"Done"}),
        failed("The code has expired, ask for a new one")},
       {{kCheckPhoneCode, 1}}},
      {"code_expired.json, e-mail",
       [] {
         json routes = shippedRoutes("code_expired.json");
         routes.erase(kCheckPhoneCode);  // the phone passes, the e-mail code has expired
         return routes;
       }(),
       submitted + "," + kPhoneCode + "," + kToEmailCode + R"(, {"wait": "CustomPopupVC"}, {"popup": "Done"})",
       kExitFailure,
       {popupOf("The code has expired, ask for a new one", {"Done"}),
        failed("The code has expired, ask for a new one")},
       {{kCheckPhoneCode, 1}, {kCheckEmailCode, 1}}},
      // The number stays added when its code cannot be sent; a second submit adds it again.
      {"code_not_sent.json",
       shippedRoutes("code_not_sent.json"),
       submitted + R"(, {"wait": "CustomPopupVC"}, {"popup": "Done"}, {"wait": "AddMobileNumberViewController"},
                      {"tap": "submitButton"}, {"popup": "Confirm"}, {"wait": "CustomPopupVC"})",
       kExitFailure,
       {popupOf("The code could not be sent", {"Done"}), failed("The code could not be sent")},
       {{kAddPhone, 2}, {kSendPhoneCode, 2}}},
      {"countries_empty.json",
       shippedRoutes("countries_empty.json"),
       toPhone + R"(, {"wait": "CustomPopupVC"}, {"popup": "Exit"})",
       kExitFailure,
       {popupOf("Something went wrong", {"Retry", "Exit"}), failed("unExpectedError"), {{"event", "dismissed"}}},
       {{kCountries, 1}, {kAddPhone, 0}}},
      // A list that does not decode: the plain reply fails its decoding (the unusable-list popup),
      // the encrypted one already its envelope (a failed list: the popup, then the box's "Retry").
      staging ? Case{"countries_undecodable.json",
                     shippedRoutes("countries_undecodable.json"),
                     toPhone + R"(, {"wait": "CustomPopupVC"}, {"popup": "Done"})",
                     kExitFailure,
                     {popupOf("Something went wrong", {"Done"}), failed("unExpectedError")},
                     {{kCountries, 1}, {kAddPhone, 0}}}
              : Case{"countries_undecodable.json",
                     shippedRoutes("countries_undecodable.json"),
                     toPhone + R"(, {"wait": "CustomPopupVC"}, {"popup": "Exit"})",
                     kExitFailure,
                     {popupOf("Something went wrong", {"Retry", "Exit"}),
                      failed("unExpectedError"),
                      {{"event", "dismissed"}}},
                     {{kCountries, 1}, {kAddPhone, 0}}},
      {"countries_fail.json",
       shippedRoutes("countries_fail.json"),
       toPhone + R"(, {"wait": "CustomPopupVC"}, {"popup": "Done"})",
       kExitFailure,
       // A 500 is the framework's own message, whatever the body says.
       {popupOf("Something went wrong", {"Done"}), failed("unExpectedError")},
       {{kCountries, 1}, {kAddPhone, 0}}},
      // A list that does not decode leaves the applicant on the code screen's success path with
      // the list screen on show.
      {"list_undecodable.json",
       shippedRoutes("list_undecodable.json"),
       submitted + "," + kPhoneCode + R"(, {"wait": "ManageMobileNumbersViewController"})",
       kExitTimedOut,
       {},
       {{kCheckPhoneCode, 1}, {"/onboarding/PhoneInfo/GetVerifiedPhones", 1}}},
      {"session_expired.json",
       shippedRoutes("session_expired.json"),
       submitted + R"(, {"wait": "CustomPopupVC"}, {"popup": "Exit"})",
       kExitFailure,
       {{{"event", "popup"}, {"body", "The session has expired"}, {"buttons", {"Exit"}}, {"close", false}},
        failed("The session has expired"),
        {{"event", "dismissed"}}},
       {{kAddPhone, 1}, {kSendPhoneCode, 0}}},
  };
  for (const auto& c : cases) walk(c);
}

// The add-phone screen's own failure: a refused add is shown with "Done" (reported), sends no code
// request and leaves the screen to be submitted again.
TEST_P(ContactScenariosTest, ARefusedAddSendsNoCode) {
  walk({"add refused",
        {{kAddPhone, {{"status", 400}, {"body", {{"message", "Number refused"}}}}}},
        std::string(kToPhone) + "," + kSubmitPhone + R"(, {"wait": "CustomPopupVC"}, {"popup": "Done"},
            {"wait": "AddMobileNumberViewController"}, {"tap": "submitButton"}, {"popup": "Confirm"},
            {"wait": "CustomPopupVC"})",
        kExitFailure,
        {popupOf("Number refused", {"Done"}), failed("Number refused")},
        {{kAddPhone, 2}, {kSendPhoneCode, 0}}});
}

INSTANTIATE_TEST_SUITE_P(Environments, ContactScenariosTest, ::testing::Values("local", "staging"));

}  // namespace
}  // namespace talvex::host
