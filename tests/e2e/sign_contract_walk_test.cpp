// The sign-contract mode walked through the example host against the in-process gateway, in the
// local and the staging environment: the sections approved in turn, the whole contract exported and
// signed with a code, each way out with the host's report, and the failures the gateway can give.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "TalvexFramework/core/localization/localized.h"
#include "e2e/transcript_lines.h"
#include "examples/host/host_run.h"
#include "gateway/gateway.h"
#include "platform/dispatch/run_loop.h"
#include "platform/foundation/app_home.h"
#include "support/local_gateway.h"
#include "support/test_environment.h"

namespace talvex::host {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Each constant is a whole transcript line exactly as the host writes it; the tests compare lines
// as strings, so key order and spacing must match byte for byte.
constexpr const char* kScreen = R"({"event":"screen","screen":"LowRiskVekContractViewController"})";
constexpr const char* kCodeScreen = R"({"event":"screen","screen":"SignContarctMobileOtpVerificationViewController"})";
constexpr const char* kPicker = R"({"event":"screen","screen":"UIDocumentPickerViewController"})";
constexpr const char* kSplash = R"({"event":"screen","screen":"SplashViewController"})";
constexpr const char* kDismissed = R"({"event":"dismissed"})";

// json(message).dump() quotes and escapes the message, so a message holding a quote or a backslash
// still matches the host's line; applicantId is null in every report built here.
std::string failLine(const std::string& message) {
  return R"({"event":"callback","name":"talvexDidFail","errorMessage":)" + json(message).dump() +
         R"(,"applicantId":null})";
}

// A file that cannot be opened yields an empty string rather than an error, so later checks on its
// content fail instead of throwing.
std::string readFile(const fs::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The parameter is the environment name, "local" or "staging"; runScript adds the staging flag
// only for the latter.
class SignContractWalkTest : public ::testing::TestWithParam<const char*> {
 protected:
  // Each test starts with an empty main run loop, a fresh in-process gateway, no Exports directory
  // and no "VekContarct" files in the documents directory, so the export and leftover-file checks
  // see only this test's run.
  void SetUp() override {
    platform::dispatch::RunLoop::main().resetForTesting();
    gateway_ = talvex::testing::startLocalGateway();
    // A failed ASSERT in SetUp skips the test body, so the tests can dereference gateway_ without
    // a check.
    ASSERT_TRUE(gateway_);
    fs::remove_all(exports());
    for (const auto& entry : fs::directory_iterator(platform::foundation::documentsDirectory())) {
      if (entry.path().filename().string().starts_with("VekContarct")) fs::remove(entry.path());
    }
  }
  // The run loop is reset again before the gateway stops, so nothing a run left queued carries
  // into the next test.
  void TearDown() override {
    platform::dispatch::RunLoop::main().resetForTesting();
    talvex::testing::stopLocalGateway(gateway_);
  }

  // The directory beside the documents directory where the host puts the exported contract; SetUp
  // deletes it so a stale export cannot pass the checks.
  static fs::path exports() { return platform::foundation::documentsDirectory().parent_path() / "Exports"; }

  // The scenario changes the gateway's answers for the rest of the test, including later runs in
  // the same test.
  void useScenarioFile(const std::string& name) {
    talvex::testing::useScenario(*gateway_, readFile(fs::path(TALVEX_GATEWAY_SCENARIOS_DIR) / "contract" / name));
  }

  // Every call writes the same file in the app home, so the runs in one test play one after
  // another.
  int run(const std::string& script) {
    auto file = talvex::testing::appHome() / "contract_script.json";
    std::ofstream(file) << script;
    return runScript(file.string());
  }
  // Template id "12" is what the export name VekContarct12.pdf and the contractId of the first
  // section request carry.
  int runScript(const std::string& file) {
    std::vector<std::string> flags = {
        "--mode",       "signContract", "--applicant-id", "app-7", "--contract-template-id", "12", "--script", file,
        "--transcript", "json",         "--timeout",      "20"};
    if (std::string(GetParam()) == "staging") flags.insert(flags.end(), {"--environment", "staging"});
    auto options = parseHostFlags(flags);
    EXPECT_TRUE(options) << options.error();
    talvex::testing::unregisterBundleFonts();  // see test_environment.h
    // The transcript and the diagnostics are appended to the fixture's streams, so a test that
    // runs twice clears transcript_ before the second run.
    return runHost(*options, transcript_, diagnostics_);
  }

  std::vector<std::string> lines() const { return transcriptLines(transcript_.str()); }
  // The bodies of the calls to `route`, in order.
  std::vector<json> bodies(const std::string& route) const {
    // A body that is not JSON is kept as a discarded value instead of throwing, so the count still
    // equals the number of calls.
    std::vector<json> out;
    for (const auto& request : gateway_->requests()) {
      if (request.route == route) out.push_back(json::parse(request.body, nullptr, false));
    }
    return out;
  }
  // The currentText of each section request in order: {"1","2","3"} is three sections asked once
  // each, {"1","1"} is section one asked again after "Retry"; a request without the field gives
  // "".
  std::vector<std::string> sectionsAsked() const {
    std::vector<std::string> out;
    for (const auto& body : bodies("/SignContractRequest/GetCurrentTextTemplate"))
      out.push_back(body.value("currentText", std::string()));
    return out;
  }
  // The tests expect the framework to leave no "VekContarct" file in the documents directory after
  // a success or a failure.
  bool contractFilesLeft() const {
    for (const auto& entry : fs::directory_iterator(platform::foundation::documentsDirectory())) {
      if (entry.path().filename().string().starts_with("VekContarct")) return true;
    }
    return false;
  }

  // Created in SetUp and handed back to stopLocalGateway in TearDown.
  std::unique_ptr<gateway::Gateway> gateway_;
  std::ostringstream transcript_, diagnostics_;
};

TEST_P(SignContractWalkTest, TheShippedWalkApprovesEachSectionExportsTheContractAndSignsWithTheCode) {
  useScenarioFile("wrong_code.json");  // the first check is refused as a wrong code
  const std::string walk = readFile(TALVEX_HOST_SCRIPTS_DIR "/sign_contract.json");
  // The same walk, with the wrong code's popup answered before the second submit.
  auto steps = json::parse(walk);
  // The first submit sends the code and the wrong_code scenario refuses it; the inserted "Done"
  // answers the error popup and the second submit sends the same code again, which the scenario
  // accepts.
  auto submit = std::find(steps.begin(), steps.end(), json{{"tap", "submitButton"}});
  ASSERT_NE(submit, steps.end());
  // Inserting at submit + 1 puts both steps right after the first submit; `submit` is not used
  // after the insert.
  steps.insert(submit + 1, {json{{"popup", "Done"}}, json{{"tap", "submitButton"}}});
  EXPECT_EQ(run(steps.dump()), kExitSuccess) << diagnostics_.str() << transcript_.str();

  // An export line appears between two contract-screen lines, and each popup stays open
  // ("close":false) until the script answers it.
  EXPECT_EQ(
      lines(),
      (std::vector<std::string>{
          kSplash, kScreen, kPicker, R"({"event":"export","files":["VekContarct12.pdf"]})", kScreen, kCodeScreen,
          R"({"event":"popup","type":"error","body":"OTP Is Not Valid","buttons":["Done"],"close":false})",
          R"({"event":"popup","type":"success","body":"Contarct Signed Successfully!","buttons":["Exit"],"close":false})",
          R"({"event":"callback","name":"talvexDidSucceed","applicantId":"","documentNumber":""})", kDismissed}))
      << transcript_.str();

  // Three sections asked in turn, each once.
  EXPECT_EQ(sectionsAsked(), (std::vector<std::string>{"1", "2", "3"}));
  const auto first = bodies("/SignContractRequest/GetCurrentTextTemplate").front();
  // Exact equality: every value travels as a string, and any extra field in the body fails the
  // check.
  EXPECT_EQ(first, (json{{"contractId", "12"},
                         {"contractVersionNumber", "3"},
                         {"currentApproach", "1"},
                         {"type", "5"},
                         {"currentText", "1"}}));
  EXPECT_EQ(bodies("/SignContractRequest/GetSignContractFile").size(), 1u);  // "sign" asks for nothing more
  // Two checks but one code sent: the second submit reuses the code already sent.
  EXPECT_EQ(bodies("/LowRiskDigitalSignature/SendOtp").size(), 1u);
  EXPECT_EQ(bodies("/LowRiskDigitalSignature/ValidateOtpAndSignFile"),
            (std::vector<json>{json{{"otp", "123456"}}, json{{"otp", "123456"}}}));

  // The export is a private copy; the framework's own contract files are gone with it.
  const auto exported = exports() / "VekContarct12.pdf";
  // rfind with position 0 only matches at the start, so this checks the file begins with the PDF
  // header; an unreadable file gives "" and fails.
  EXPECT_EQ(readFile(exported).rfind("%PDF-", 0), 0u);
  struct stat info{};
  ASSERT_EQ(stat(exported.c_str(), &info), 0);
  // The 0777 mask drops the file-type bits, leaving read and write for the owner alone.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_FALSE(contractFilesLeft());
  // No code reaches the transcript.
  EXPECT_EQ(transcript_.str().find("123456"), std::string::npos);
}

TEST_P(SignContractWalkTest, ExitOnEitherScreenReportsTheApplicantsLeaving) {
  // The expected message is the localized text, not its key.
  const std::string closed = failLine(localized("closedByApplicant"));
  // One confirm and then Exit on the contract screen: no picker and no export appear.
  EXPECT_EQ(run(R"([{"wait": "LowRiskVekContractViewController"}, {"tap": "confirmButton"}, {"tap": "exitButton"}])"),
            kExitFailure)
      << diagnostics_.str();
  EXPECT_EQ(lines(), (std::vector<std::string>{kSplash, kScreen, closed, kDismissed})) << transcript_.str();
  EXPECT_FALSE(contractFilesLeft());

  // The second run reuses the gateway; four taps on "confirmButton" take the three sections and
  // the whole contract to the code screen, where "cancelButton" closes.
  transcript_.str("");
  EXPECT_EQ(run(R"([{"tap": "confirmButton"}, {"tap": "confirmButton"}, {"tap": "confirmButton"},
                    {"tap": "confirmButton"}, {"wait": "SignContarctMobileOtpVerificationViewController"},
                    {"tap": "cancelButton"}])"),
            kExitFailure)
      << diagnostics_.str();
  EXPECT_EQ(lines(), (std::vector<std::string>{kSplash, kScreen, kCodeScreen, closed, kDismissed}))
      << transcript_.str();
  EXPECT_FALSE(contractFilesLeft());
}

TEST_P(SignContractWalkTest, ASectionThatFailsOffersRetryAndItsExitReportsTheFailure) {
  useScenarioFile("sections_fail.json");
  EXPECT_EQ(run(R"([{"wait": "CustomPopupVC"}, {"popup": "Retry"}, {"wait": "CustomPopupVC"}, {"popup": "Exit"}])"),
            kExitFailure)
      << diagnostics_.str();
  // The gateway's 500 is shown as the framework's own message, with a retry.
  auto seen = lines();
  // Exactly six lines: splash, contract screen, the error popup, the same popup after "Retry", the
  // failure report, dismissal.
  ASSERT_EQ(seen.size(), 6u) << transcript_.str();
  EXPECT_EQ(seen[0], kSplash);
  EXPECT_EQ(seen[1], kScreen);
  EXPECT_EQ(seen[2].rfind(R"({"event":"popup","type":"error")", 0), 0u) << seen[2];
  EXPECT_NE(seen[2].find(R"("buttons":["Retry","Exit"])"), std::string::npos) << seen[2];
  // "Retry" shows the identical popup again, not a new message.
  EXPECT_EQ(seen[3], seen[2]);
  // The report carries "unExpectedError" as it stands.
  EXPECT_EQ(seen[4], failLine("unExpectedError"));
  EXPECT_EQ(seen[5], kDismissed);
  // Section one is asked at the start and again by "Retry".
  EXPECT_EQ(sectionsAsked(), (std::vector<std::string>{"1", "1"}));
}

// The version request failing or answering what does not decode, the whole contract failing and a
// section the web view cannot open: each offers "Retry" (which asks again) and "Exit" (which reports
// the failure and closes the framework).
TEST_P(SignContractWalkTest, FailuresOfTheVersionTheWholeContractAndAnUnreadableFileOfferRetryAndExit) {
  struct Case {
    const char* name;
    const char* routes;
    const char* toFailure;  // script steps before the failure's popup
    const char* route;      // the failing call
    // 2 for a call that failed or did not decode, 1 for a file that came but cannot be opened.
    int asked;              // how many times it is made: "Retry" asks again for what failed to come
  };
  const Case cases[] = {
      {"version fails", R"("/SignContractRequest/GetVekSignContractVersion": {"status": 500})", "",
       "/SignContractRequest/GetVekSignContractVersion", 2},
      {"version does not decode", R"("/SignContractRequest/GetVekSignContractVersion": {"body": {"contractID": 1}})",
       "", "/SignContractRequest/GetVekSignContractVersion", 2},
      {"whole contract fails", R"("/SignContractRequest/GetSignContractFile": {"status": 500})",
       R"({"wait": "LowRiskVekContractViewController"}, {"tap": "confirmButton"}, {"tap": "confirmButton"},
          {"tap": "confirmButton"},)",
       "/SignContractRequest/GetSignContractFile", 2},
      {"section is no PDF", R"("/SignContractRequest/GetCurrentTextTemplate": {"file": "not a PDF"})", "",
       // The file came: "Retry" opens it again rather than asking for it.
       "/SignContractRequest/GetCurrentTextTemplate", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The request record and the transcript are cleared per case, so the counts and lines are this
    // case's alone.
    gateway_->clearRequests();
    transcript_.str("");
    // Wraps the case's one route entry as {"routes": {...}}; each non-empty toFailure ends with a
    // comma so it joins the fixed tail of the script.
    talvex::testing::useScenario(*gateway_, std::string(R"({"routes": {)") + c.routes + "}}");
    EXPECT_EQ(run(std::string("[") + c.toFailure +
                  R"({"wait": "CustomPopupVC"}, {"popup": "Retry"}, {"wait": "CustomPopupVC"}, {"popup": "Exit"}])"),
              kExitFailure)
        << diagnostics_.str() << transcript_.str();
    auto seen = lines();
    // Cases with steps before the failure write more lines, so only a minimum is checked and the
    // last two lines are read from the end.
    ASSERT_GE(seen.size(), 4u) << transcript_.str();
    const std::string shown =
        R"({"event":"popup","type":"error","body":"Something went wrong","buttons":["Retry","Exit"],"close":false})";
    // The error popup appears twice: at the first failure and again after "Retry" fails.
    EXPECT_EQ(std::ranges::count(seen, shown), 2) << transcript_.str();
    // end()[-2] is the line before last, the failure report ahead of the dismissal.
    EXPECT_EQ(seen.end()[-2], failLine("unExpectedError"));
    EXPECT_EQ(seen.end()[-1], kDismissed);
    EXPECT_EQ(std::ranges::count_if(gateway_->requests(), [&](const auto& r) { return r.route == c.route; }), c.asked);
    EXPECT_FALSE(contractFilesLeft());
  }
}

TEST_P(SignContractWalkTest, AnEmptySectionListShowsSectionOneThenTheWholeContract) {
  useScenarioFile("no_sections.json");
  EXPECT_EQ(run(R"([{"wait": "LowRiskVekContractViewController"}, {"tap": "confirmButton"},
                    {"tap": "confirmButton"}, {"wait": "SignContarctMobileOtpVerificationViewController"},
                    {"tap": "cancelButton"}])"),
            kExitFailure)
      << diagnostics_.str();
  // Section one is asked even though the list is empty, and two confirms take it and the whole
  // contract to the code screen.
  EXPECT_EQ(sectionsAsked(), (std::vector<std::string>{"1"}));
  EXPECT_EQ(bodies("/SignContractRequest/GetSignContractFile").size(), 1u);
}

TEST_P(SignContractWalkTest, CodeFailuresOtherThanAWrongCodeEndWithTheFailureReport) {
  // Four confirms reach the code screen, the code is sent, and "Done" answers the error popup;
  // what follows is the framework's own ending.
  const std::string toCode = R"([{"tap": "confirmButton"}, {"tap": "confirmButton"}, {"tap": "confirmButton"},
      {"tap": "confirmButton"}, {"type": {"id": "otpField", "text": "123456"}}, {"tap": "submitButton"},
      {"wait": "CustomPopupVC"}, {"popup": "Done"}])";
  struct Case {
    const char* scenario;
    const char* reported;
  };
  // An expired code is reported with its own message, "OTP Is Expired"; a refused signature is
  // reported as "unExpectedError".
  for (const Case& c :
       {Case{"expired_code.json", "OTP Is Expired"}, Case{"signature_refused.json", "unExpectedError"}}) {
    SCOPED_TRACE(c.scenario);
    useScenarioFile(c.scenario);
    // Only the transcript is cleared; the gateway's requests pile up across cases but are not
    // checked here.
    transcript_.str("");
    EXPECT_EQ(run(toCode), kExitFailure) << diagnostics_.str();
    auto seen = lines();
    ASSERT_GE(seen.size(), 2u) << transcript_.str();
    // The line before the dismissal is the failure report.
    EXPECT_EQ(seen[seen.size() - 2], failLine(c.reported)) << transcript_.str();
    EXPECT_EQ(seen.back(), kDismissed);
  }
}

// Both environments play against the same in-process gateway; only the staging flag differs.
INSTANTIATE_TEST_SUITE_P(Environments, SignContractWalkTest, ::testing::Values("local", "staging"));

}  // namespace
}  // namespace talvex::host
