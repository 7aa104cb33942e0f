// The example host's inputs and outputs: flags to record, the record's refusal, script parsing and
// the transcript lines.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "examples/host/host_options.h"
#include "examples/host/host_run.h"
#include "examples/host/host_script.h"
#include "examples/host/transcript.h"
#include "platform/foundation/error.h"
#include "support/test_environment.h"

namespace talvex::host {
namespace {

TEST(HostFlags, FillTheRecordAndTheRun) {
  auto options = parseHostFlags({"--mode",
                                 "signContract",
                                 "--environment",
                                 "staging",
                                 "--language",
                                 "ar",
                                 "--tenant-id",
                                 "t-1",
                                 "--tenant-secret",
                                 "s-1",
                                 "--applicant-id",
                                 "a-1",
                                 "--level-of-trust",
                                 "lot-1",
                                 "--correlation-id",
                                 "c-1",
                                 "--request-id",
                                 "r-1",
                                 "--skip-tutorial",
                                 "--update-steps",
                                 "8,1",
                                 "--contract-template-id",
                                 "42",
                                 "--contract-param",
                                 "p=1",
                                 "--exit-step",
                                 "9",
                                 "--forced-document-type",
                                 "passport",
                                 "--egyptian-national-id",
                                 "--script",
                                 "walk.json",
                                 "--transcript",
                                 "json",
                                 "--timeout",
                                 "0.25",
                                 "--location",
                                 "-33.5,151.25"});
  ASSERT_TRUE(options) << options.error();
  // The record goes through TalvexInitModel, which can refuse it with an NSError; these values are
  // accepted.
  TalvexInitModel record(options->record);
  EXPECT_EQ(record.talvexMode(), TalvexMode::signContarct);
  EXPECT_EQ(record.environment(), InternalEnvironment::staging);
  EXPECT_EQ(record.localizationLanguage(), LocalizationEnum::ar);
  EXPECT_EQ(record.tenantId(), "t-1");
  EXPECT_EQ(record.tenantSecret(), "s-1");
  EXPECT_EQ(record.applicantId(), "a-1");
  EXPECT_EQ(record.levelOffTrustId(), "lot-1");
  EXPECT_EQ(record.correlationId(), "c-1");
  EXPECT_EQ(record.requestId(), "r-1");
  EXPECT_TRUE(record.skipTutorial());
  EXPECT_EQ(record.updateSteps(),
            (std::vector<TalvexUpdateTypes>{TalvexUpdateTypes::password, TalvexUpdateTypes::nationalID}));
  EXPECT_EQ(record.contractTemplateId(), 42);
  EXPECT_EQ(record.signContarctParam(), "p=1");
  EXPECT_EQ(record.exitStep(), StepType::amlCheck);
  EXPECT_EQ(record.forceDocumnetType(), TalvexForcedDocumentType::passport);
  EXPECT_TRUE(record.isEgyptionNationalId());
  EXPECT_EQ(options->script, std::filesystem::path("walk.json"));
  EXPECT_EQ(options->transcript, TranscriptFormat::json);
  EXPECT_EQ(options->timeout, std::chrono::milliseconds(250));
  EXPECT_FALSE(options->interactive);
  ASSERT_TRUE(options->location);
  EXPECT_EQ(options->location->coordinate.latitude, -33.5);
  EXPECT_EQ(options->location->coordinate.longitude, 151.25);
  // silent is a location kind of its own, not a coordinate pair.
  EXPECT_EQ(parseHostFlags({"--location", "silent"})->location->kind, platform::device::LocationSetting::Kind::silent);
}

// With no flags the record is an English onboarding in the local environment, the transcript is
// text, and neither a script nor a location is set.
TEST(HostFlags, DefaultsAreALocalEnglishOnboarding) {
  auto options = parseHostFlags({});
  ASSERT_TRUE(options);
  TalvexInitModel record(options->record);
  EXPECT_EQ(record.talvexMode(), TalvexMode::onboarding);
  EXPECT_EQ(record.environment(), InternalEnvironment::local);
  EXPECT_EQ(record.localizationLanguage(), LocalizationEnum::en);
  EXPECT_FALSE(record.skipTutorial());
  EXPECT_FALSE(record.isEgyptionNationalId());
  EXPECT_EQ(options->transcript, TranscriptFormat::text);
  EXPECT_FALSE(options->script);
  EXPECT_FALSE(options->location);
  // --help only sets the help field; the parse itself still succeeds.
  EXPECT_TRUE(parseHostFlags({"--help"})->help);
  // production is accepted here, while "--environment local" is refused in the cases below, even
  // though local is the default.
  EXPECT_EQ(parseHostFlags({"--environment", "production"})->record.talvexEnviroment, TalvexEnviroment::production);
}

// Each case must fail to parse, and its error must hold the given text.
TEST(HostFlags, WrongFlagsAreNamed) {
  struct Case {
    std::vector<std::string> args;
    std::string says;
  };
  // The mode flag takes signContract, so the record's own spelling signContarct is refused. Update
  // steps fail on an unknown number, a trailing comma or an empty list. A time-out must be a
  // positive number, so 0, -2 and nan all fail. Latitude 91 lies outside ±90. --script and
  // --interactive cannot be given together.
  const std::vector<Case> cases = {
      {{"--colour", "red"}, "unknown flag \"--colour\""},
      {{"--tenant-id"}, "--tenant-id needs a value"},
      {{"--mode", "signContarct"}, "unknown mode"},
      {{"--environment", "local"}, "unknown environment"},
      {{"--language", "fr"}, "unknown language"},
      {{"--update-steps", "9"}, "update steps"},
      {{"--update-steps", "8,"}, "update steps"},
      {{"--update-steps", ""}, "update steps"},
      {{"--contract-template-id", "4x"}, "contract template id"},
      {{"--exit-step", "11"}, "exit step"},
      {{"--forced-document-type", "default"}, "document type"},
      {{"--transcript", "xml"}, "unknown transcript"},
      {{"--timeout", "0"}, "time-out"},
      {{"--timeout", "-2"}, "time-out"},
      {{"--timeout", "nan"}, "time-out"},
      {{"--location", "north"}, "the location \"north\""},
      {{"--location", "91,0"}, "the location"},
      {{"--script", "a.json", "--interactive"}, "exclude each other"},
  };
  for (const auto& c : cases) {
    auto options = parseHostFlags(c.args);
    // ASSERT stops at the first case that parses and names its first argument.
    ASSERT_FALSE(options) << c.args.front();
    EXPECT_NE(options.error().find(c.says), std::string::npos) << options.error();
  }
}

// Sets an environment variable for one scope, then gives the old state back.
class ScopedVariable {
 public:
  // Saves the earlier value, if there is one, before changing anything; then sets the new value,
  // or removes the variable when value is null. The 1 passed to setenv makes it overwrite.
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  // Puts the earlier value back, or removes the variable if it had none before.
  ~ScopedVariable() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the constant passed in this
  // file does.
  const char* name_;
  // Empty when the variable was unset at construction.
  std::optional<std::string> old_;
};

// A flag or a file beats the environment variable, and an unset or empty variable falls back to
// demo-secret. A file loses one trailing \n or \r\n, and a file with no line ending is taken
// whole.
TEST(HostFlags, TheTenantSecretComesFromTheFlagTheFileOrTheEnvironment) {
  auto write = [](const std::string& name, const std::string& text) {
    auto file = testing::appHome() / name;
    std::ofstream(file, std::ios::binary) << text;
    return file.string();
  };
  const std::string plain = write("secret.txt", "s3cr3t from file\n");
  const std::string crlf = write("secret-crlf.txt", "crlf secret\r\n");
  const std::string bare = write("secret-bare.txt", "bare");
  struct Case {
    const char* variable;
    std::vector<std::string> args;
    std::string secret;
  };
  const std::vector<Case> cases = {
      {nullptr, {}, "demo-secret"},
      {"", {}, "demo-secret"},
      {"from-env", {}, "from-env"},
      {"from-env", {"--tenant-secret", "from-flag"}, "from-flag"},
      {"from-env", {"--tenant-secret-file", plain}, "s3cr3t from file"},
      {nullptr, {"--tenant-secret-file", crlf}, "crlf secret"},
      {nullptr, {"--tenant-secret-file", bare}, "bare"},
  };
  for (const auto& c : cases) {
    // Made inside the loop, so each case's variable is restored before the next case sets its own.
    ScopedVariable variable(kTenantSecretVariable, c.variable);
    auto options = parseHostFlags(c.args);
    ASSERT_TRUE(options) << options.error();
    EXPECT_EQ(options->record.tenantSecret, c.secret);
  }
}

// The secret file is refused when it is missing, holds only a newline, is over 4096 bytes (4097
// x's), is not a regular file, or comes together with --tenant-secret. Two --tenant-secret flags
// are refused the same way.
TEST(HostFlags, AWrongTenantSecretFileIsNamed) {
  auto empty = testing::appHome() / "secret-empty.txt";
  std::ofstream(empty) << "\n";
  auto large = testing::appHome() / "secret-large.txt";
  std::ofstream(large) << std::string(4097, 'x');
  // Reported as 0 bytes long, and endless.
  auto endless = testing::appHome() / "secret-endless.txt";
  // Removed first because create_symlink fails when the path already exists, which it may after an
  // earlier run.
  std::filesystem::remove(endless);
  std::filesystem::create_symlink("/proc/self/pagemap", endless);
  struct Case {
    std::vector<std::string> args;
    std::string says;
  };
  // The pagemap link reports a size of 0 yet is refused as longer than 4096 bytes, so the limit
  // holds for the bytes actually read and not only for the reported size.
  const std::vector<Case> cases = {
      {{"--tenant-secret-file", (testing::appHome() / "missing.txt").string()}, "cannot read the tenant secret file"},
      {{"--tenant-secret-file", empty.string()}, "secret-empty.txt\" is empty"},
      {{"--tenant-secret-file", large.string()}, "secret-large.txt\" is longer than 4096 bytes"},
      {{"--tenant-secret-file", endless.string()}, "secret-endless.txt\" is longer than 4096 bytes"},
      {{"--tenant-secret-file", "/dev/zero"}, "cannot read the tenant secret file \"/dev/zero\": not a regular file"},
      {{"--tenant-secret", "a", "--tenant-secret-file", empty.string()}, "give the tenant secret once"},
      {{"--tenant-secret", "a", "--tenant-secret", "b"}, "give the tenant secret once"},
  };
  for (const auto& c : cases) {
    auto options = parseHostFlags(c.args);
    ASSERT_FALSE(options) << c.args.back();
    EXPECT_NE(options.error().find(c.says), std::string::npos) << options.error();
  }
}

// Update mode without an applicant id. The expected text is the domain of the NSError caught when
// the record is built directly, so the test follows whatever message the model gives.
TEST(HostFlags, ARefusedRecordPrintsItsMessageAndExitsTwo) {
  auto options = parseHostFlags({"--mode", "update"});  // update needs an applicant id
  ASSERT_TRUE(options);
  std::string expected;
  try {
    TalvexInitModel record(options->record);
  } catch (const platform::NSError& refused) {
    expected = refused.domain();
  }
  ASSERT_FALSE(expected.empty());
  std::ostringstream transcript, diagnostics;
  bool entered = false;
  // runHost's fourth argument is the call that opens the framework with the record; entered shows
  // whether runHost ever reached it.
  int code = runHost(*options, transcript, diagnostics, [&](TalvexInitModel, auto) {
    entered = true;
    return std::shared_ptr<platform::ui::UIViewController>();
  });
  // A refused record gives kExitRecordRefused, writes only the message and a newline to the
  // transcript, and never opens the framework.
  EXPECT_EQ(code, kExitRecordRefused);
  EXPECT_EQ(transcript.str(), expected + "\n");
  EXPECT_FALSE(entered);
}

// Five steps, one of each action kind, kept in script order; the typed text is kept as given,
// non-ASCII digits included.
TEST(HostScript, ParsesEveryAction) {
  auto steps = parseScript(R"([{"wait": "TutorialViewController"}, {"tap": "skipButton"},
                               {"type": {"id": "phoneField", "text": "0100 ٤٥"}}, {"popup": "Continue"},
                               {"popup": "close"}])");
  ASSERT_TRUE(steps) << steps.error();
  ASSERT_EQ(steps->size(), 5u);
  EXPECT_EQ(std::get<WaitFor>((*steps)[0]).screen, "TutorialViewController");
  EXPECT_EQ(std::get<Tap>((*steps)[1]).id, "skipButton");
  EXPECT_EQ(std::get<TypeText>((*steps)[2]).id, "phoneField");
  EXPECT_EQ(std::get<TypeText>((*steps)[2]).text, "0100 ٤٥");
  EXPECT_EQ(std::get<PopupButton>((*steps)[3]).title, "Continue");
  // A popup of close parses as PopupClose, not as a button titled close.
  EXPECT_TRUE(std::holds_alternative<PopupClose>((*steps)[4]));
  // An empty array is a valid script with no steps.
  EXPECT_TRUE(parseScript("[]").value().empty());
}

// Elements are counted from 1, so in [{"tap": "a"}, "tap"] the string is element 2. An element
// must be an object with exactly one key naming a known action. wait, tap and popup need a
// non-empty text; type needs an object with a non-empty id and a text.
TEST(HostScript, WrongScriptsNameTheElement) {
  struct Case {
    const char* text;
    const char* says;
  };
  const Case cases[] = {
      {"[{\"tap\": \"a\"", "no valid JSON"},
      {"{\"tap\": \"a\"}", "no JSON array"},
      {"[{\"tap\": \"a\"}, \"tap\"]", "element 2 is no object"},
      {"[{\"tap\": \"a\", \"wait\": \"B\"}]", "element 1 is no object with exactly one"},
      {"[{\"swipe\": \"a\"}]", "element 1 has the unknown action \"swipe\""},
      {"[{\"wait\": 3}]", "element 1 \"wait\" needs a non-empty text"},
      {"[{\"tap\": \"\"}]", "element 1 \"tap\" needs a non-empty text"},
      {"[{\"popup\": null}]", "element 1 \"popup\" needs a non-empty text"},
      {"[{\"type\": {\"id\": \"f\"}}]", "element 1 \"type\" needs"},
      {"[{\"type\": {\"id\": \"\", \"text\": \"x\"}}]", "element 1 \"type\" needs"},
      {"[{\"type\": \"f\"}]", "element 1 \"type\" needs"},
  };
  for (const auto& c : cases) {
    auto steps = parseScript(c.text);
    ASSERT_FALSE(steps) << c.text;
    EXPECT_NE(steps.error().find(c.says), std::string::npos) << steps.error();
  }
}

// kMaxScriptBytes is the largest size accepted: "[" plus kMaxScriptBytes - 2 spaces plus "]" is
// exactly the limit, and it loads as an empty script.
TEST(HostScript, AScriptFileHasASizeLimit) {
  auto fits = testing::appHome() / "just-fits.json";
  std::ofstream(fits) << "[" << std::string(kMaxScriptBytes - 2, ' ') << "]";
  auto steps = loadScript(fits);
  ASSERT_TRUE(steps) << steps.error();
  EXPECT_TRUE(steps->empty());

  auto large = testing::appHome() / "too-long.json";
  // One more space makes kMaxScriptBytes + 1 bytes, which is refused.
  std::ofstream(large) << "[" << std::string(kMaxScriptBytes - 1, ' ') << "]";
  // Reported as 0 bytes long, and endless: the read stops at the limit.
  auto endless = testing::appHome() / "endless.json";
  // Removed first so that create_symlink does not fail on a link left by an earlier run.
  std::filesystem::remove(endless);
  std::filesystem::create_symlink("/proc/self/pagemap", endless);
  for (const auto& path : {large, endless}) {
    auto refused = loadScript(path);
    ASSERT_FALSE(refused) << path;
    EXPECT_EQ(refused.error(), "the script " + path.string() + " is longer than 1048576 bytes");
  }
  // A device or FIFO is no script, and is never waited on.
  auto fifo = testing::appHome() / "script-fifo";
  // A FIFO left by an earlier run is removed so that mkfifo can make it again.
  std::filesystem::remove(fifo);
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const auto& path : {std::filesystem::path("/dev/zero"), fifo}) {
    auto refused = loadScript(path);
    ASSERT_FALSE(refused) << path;
    EXPECT_EQ(refused.error(), "cannot read the script " + path.string() + ": not a regular file");
  }
}

// A wrong action, a missing file and a device each end runHost with kExitUsage before the
// framework opens; the diagnostics name the file and the transcript stays empty.
TEST(HostScript, AnUnreadableOrWrongScriptFileStopsTheHostWithUsage) {
  auto file = testing::appHome() / "wrong-script.json";
  std::ofstream(file) << R"([{"tap": 1}])";
  for (const auto& path : {file, testing::appHome() / "missing.json", std::filesystem::path("/dev/zero")}) {
    // Every option except the script keeps its default, so the script alone decides the outcome.
    HostOptions options;
    options.script = path;
    std::ostringstream transcript, diagnostics;
    bool entered = false;
    int code = runHost(options, transcript, diagnostics, [&](TalvexInitModel, auto) {
      entered = true;
      return std::shared_ptr<platform::ui::UIViewController>();
    });
    EXPECT_EQ(code, kExitUsage);
    EXPECT_NE(diagnostics.str().find(path.filename().string()), std::string::npos) << diagnostics.str();
    EXPECT_FALSE(entered);
    EXPECT_TRUE(transcript.str().empty());
  }
}

// A screen line drops the description. Optional fields that are absent print as null, quotes in
// the body are escaped, and Arabic text passes through as UTF-8.
TEST(HostTranscript, JsonLinesHoldEveryField) {
  EXPECT_EQ(jsonLine(ScreenEvent{.screen = "TutorialViewController", .description = "ignored"}),
            R"({"event":"screen","screen":"TutorialViewController"})");
  EXPECT_EQ(jsonLine(PopupEvent{.type = "error", .body = "Say \"hi\"", .buttons = {"Done", "Exit"}, .close = true}),
            R"({"event":"popup","type":"error","body":"Say \"hi\"","buttons":["Done","Exit"],"close":true})");
  EXPECT_EQ(jsonLine(InitializeRequestEvent{.requestId = "gw-request-1"}),
            R"({"event":"callback","name":"didInitializeRequest","requestId":"gw-request-1"})");
  EXPECT_EQ(jsonLine(SucceedEvent{.applicantId = "gw-applicant-1", .documentNumber = std::nullopt}),
            R"({"event":"callback","name":"talvexDidSucceed","applicantId":"gw-applicant-1","documentNumber":null})");
  EXPECT_EQ(jsonLine(FailEvent{.errorMessage = "تم", .applicantId = std::nullopt}),
            R"({"event":"callback","name":"talvexDidFail","errorMessage":"تم","applicantId":null})");
  EXPECT_EQ(jsonLine(OpenURLEvent{.url = "app-settings:"}), R"({"event":"openURL","url":"app-settings:"})");
  EXPECT_EQ(jsonLine(DismissedEvent{}), R"({"event":"dismissed"})");
  // Bytes that are no UTF-8 (a gateway's text) are replaced, not refused.
  EXPECT_EQ(
      jsonLine(FailEvent{.errorMessage = "a\xff", .applicantId = "b"}),
      "{\"event\":\"callback\",\"name\":\"talvexDidFail\",\"errorMessage\":\"a\xEF\xBF\xBD\",\"applicantId\":\"b\"}");
}

// The text format writes the description under its screen line, every line of it indented four
// more spaces, and the trailing newline adds no empty line. A popup puts its buttons on a line of
// their own, and an absent documentNumber shows as (none).
TEST(HostTranscript, TextShowsTheScreenDescription) {
  std::ostringstream out;
  Transcript transcript(out, TranscriptFormat::text);
  transcript.write(ScreenEvent{.screen = "TutorialViewController", .description = "Tutorial\n  UIButton#skipButton\n"});
  transcript.write(PopupEvent{.type = "success", .body = "Done!", .buttons = {"Continue"}, .close = false});
  transcript.write(SucceedEvent{.applicantId = "a-1", .documentNumber = std::nullopt});
  transcript.write(DismissedEvent{});
  EXPECT_EQ(out.str(),
            "screen TutorialViewController\n"
            "    Tutorial\n"
            "      UIButton#skipButton\n"
            "popup success: \"Done!\"\n"
            "  buttons: [Continue]\n"
            "callback talvexDidSucceed applicantId=\"a-1\" documentNumber=(none)\n"
            "dismissed\n");
}

}  // namespace
}  // namespace talvex::host
