// The talvex-host program walks against an in-process gateway in each transcript format and in the
// local and the staging environment, once to the success report and once through the payload log,
// with an app home and a temporary folder of its own. The tenant secret, the session token, the
// one-time codes typed and the cipher key appear nowhere in what it prints, in any file it writes there, or in the
// texts it sends to the gateway's payload log; only the one 0600 file that stores the token holds it.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "gateway/gateway.h"
#include "support/local_gateway.h"
#include "support/test_environment.h"

extern char** environ;

namespace talvex::host {
namespace {

namespace fs = std::filesystem;

constexpr const char* kTenantSecret = "tenant-secret-Q7v2Lx9";

std::string fileText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The transcript format, the environment, and the walk: "success" (the default walk to the success
// report) or "stepChange" (the gateway names a step to go to, so the step-change log goes to the
// payload log; that step's request fails and the walk ends in the failure report).
using Walk = std::tuple<std::string, std::string, std::string>;

// The step-change walk: no configured steps, and the current step is "Email", whose address the
// gateway then fails to add.
constexpr const char* kStepChangeScenario = R"({"routes": {"/Configuration/GetStepsConfiguration": {"body": []},
    "/onboarding/Request/GetCurrentStep": {"body":
    {"currentStepSettings": {"registrationStepId": 4, "registrationStepName": "Email"},
     "nextStepSettings": {"registrationStepId": 9}}},
    "/onboarding/EmailInfo": {"status": 500}}})";
constexpr const char* kStepChangeScript = R"([{"wait": "TutorialViewController"}, {"tap": "skipButton"},
    {"wait": "AddEmailViewController"}, {"type": {"id": "emailTF", "text": "applicant@example.com"}},
    {"tap": "submitButton"}, {"popup": "Confirm"}, {"popup": "Done"}])";

class NoSecretsTest : public ::testing::TestWithParam<Walk> {
 protected:
  void SetUp() override {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '-');
    work_ = testing::appHome() / ("no-secrets-" + name);
    fs::create_directories(home());
    fs::create_directories(temp());
    gateway_ = talvex::testing::startLocalGateway();
    ASSERT_TRUE(gateway_);
  }
  void TearDown() override { talvex::testing::stopLocalGateway(gateway_); }

  fs::path home() const { return work_ / "home"; }
  fs::path temp() const { return work_ / "tmp"; }

  // Runs talvex-host with `flags` and the walk's environment; its exit code.
  int runProgram(std::vector<std::string> flags) {
    std::map<std::string, std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
      std::string text = *entry;
      auto equals = text.find('=');
      if (equals != std::string::npos) variables[text.substr(0, equals)] = text.substr(equals + 1);
    }
    variables["TALVEX_APP_HOME"] = home().string();
    variables["TMPDIR"] = temp().string();
    variables["TALVEX_API_HOST"] = gateway_->bindAddress();
    variables["TALVEX_CIPHER_KEY"] = testing::kTestCipherKey;
    variables.erase("TALVEX_TENANT_SECRET");
    // The secret comes from the environment in the JSON walks, from a file in the others.
    if (std::get<0>(GetParam()) == "json") {
      variables["TALVEX_TENANT_SECRET"] = kTenantSecret;
    } else {
      auto file = work_ / "tenant-secret";
      std::ofstream(file) << kTenantSecret << "\n";
      flags.insert(flags.end(), {"--tenant-secret-file", file.string()});
    }
    std::vector<std::string> environment;
    for (const auto& [name, value] : variables) environment.push_back(name + "=" + value);

    std::vector<std::string> arguments = {TALVEX_HOST_PROGRAM};
    arguments.insert(arguments.end(), flags.begin(), flags.end());
    auto pointers = [](std::vector<std::string>& texts) {
      std::vector<char*> out;
      for (auto& text : texts) out.push_back(text.data());
      out.push_back(nullptr);
      return out;
    };
    auto argv = pointers(arguments);
    auto envp = pointers(environment);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, (work_ / "stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (work_ / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
      ADD_FAILURE() << "cannot start " << argv[0] << ": " << std::strerror(spawned);
      return -1;
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path work_;
  std::unique_ptr<gateway::Gateway> gateway_;
};

TEST_P(NoSecretsTest, AWalkLeavesNoSecretInItsOutputFilesOrPayloadLog) {
  const auto& [transcript, environment, walk] = GetParam();
  std::string script = TALVEX_HOST_SCRIPTS_DIR "/onboarding.json";
  int exitCode = 0;
  if (walk == "stepChange") {
    talvex::testing::useScenario(*gateway_, kStepChangeScenario);
    script = (work_ / "step-change.json").string();
    std::ofstream(script) << kStepChangeScript;
    exitCode = 1;
  }
  // The step-change walk's last popup reports the failure but may leave the framework open until the
  // time-out: a short one keeps the run short.
  const char* timeout = walk == "stepChange" ? "5" : "20";
  std::vector<std::string> flags = {"--script",     script,     "--capture-dir", TALVEX_HOST_SCRIPTS_DIR "/../captures",
                                    "--transcript", transcript, "--timeout",     timeout};
  if (environment == "staging") flags.insert(flags.end(), {"--environment", "staging"});
  ASSERT_EQ(runProgram(flags), exitCode) << fileText(work_ / "stdout") << fileText(work_ / "stderr");

  // The secrets of this walk: the tenant secret reached the gateway, and the token it gave came back.
  std::string token;
  bool secretSent = false, logged = false;
  for (const auto& request : gateway_->requests()) {
    secretSent = secretSent || request.body.find(kTenantSecret) != std::string::npos;
    logged = logged || request.route == "/Auth/LogPayload";
    for (const auto& [name, value] : request.headers)
      if (name == "Authorization" && value.starts_with("Bearer ") && value.size() > 7) token = value.substr(7);
  }
  ASSERT_TRUE(secretSent) << "the walk did not send the tenant secret";
  if (walk == "stepChange") {
    ASSERT_TRUE(logged) << "the walk sent nothing to the payload log";
  }
  ASSERT_FALSE(token.empty()) << "the walk used no session token";
  const std::string key = testing::kTestCipherKey;
  std::string keyUtf16;
  for (char c : key) keyUtf16 += {c, '\0'};
  std::map<std::string, std::string> secrets = {
      {"tenant secret", kTenantSecret}, {"session token", token}, {"cipher key", key}, {"cipher key bytes", keyUtf16}};
  // The success walk types the gateway's one-time code on the phone and e-mail code screens.
  if (walk == "success") secrets["one-time code"] = "123456";

  auto leaks = [&](const std::string& where, const std::string& text, bool tokenAllowed) {
    for (const auto& [what, secret] : secrets) {
      if (tokenAllowed && what == "session token") continue;
      EXPECT_EQ(text.find(secret), std::string::npos) << "the " << what << " is in " << where;
    }
  };
  leaks("stdout", fileText(work_ / "stdout"), false);
  leaks("stderr", fileText(work_ / "stderr"), false);
  for (const auto& request : gateway_->requests())
    if (request.route == "/Auth/LogPayload") leaks("the payload log", request.body, false);

  std::vector<fs::path> tokenFiles;
  int files = 0;
  for (const fs::path& folder : {home(), temp()}) {
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      if (!entry.is_regular_file()) continue;
      ++files;
      std::string text = fileText(entry.path());
      if (text.find(token) != std::string::npos) tokenFiles.push_back(entry.path());
      leaks(entry.path().string(), text, true);
    }
  }
  EXPECT_GT(files, 0) << "the walk wrote no file";
  // The store may have dropped the token by the end of the session; while kept, it is in one file.
  ASSERT_LE(tokenFiles.size(), 1u) << "the token is in more than one file";
  for (const auto& file : tokenFiles)
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write) << file;
}

INSTANTIATE_TEST_SUITE_P(Walks, NoSecretsTest,
                         ::testing::Combine(::testing::Values("json", "text"), ::testing::Values("local", "staging"),
                                            ::testing::Values("success", "stepChange")),
                         [](const auto& info) {
                           return std::get<0>(info.param) + "_" + std::get<1>(info.param) + "_" +
                                  std::get<2>(info.param);
                         });

}  // namespace
}  // namespace talvex::host
