// Feeds arbitrary bytes to the readers of what a host, a developer or an operator hands in as files
// and arguments: strings files, a bundle's Info.json and Colors.json, the local gateway's scenario
// files, the example host's scripts and flags, and the documents the web view shows.
//
// Input layout:
//   byte 0   which reader (modulo kReaderCount): 0 strings file, 1 bundle, 2 scenario, 3 script,
//            4 host flags, 5 PDF document, 6 a capture picture or liveness record
//   rest     the file's bytes; for the bundle, Info.json and Colors.json separated by the first NUL
//            byte; for the host flags, the arguments separated by NUL bytes
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexLite/folder_capture_source.h"
#include "examples/host/host_options.h"
#include "examples/host/host_script.h"
#include "gateway/scenario.h"
#include "platform/foundation/bundle.h"
#include "platform/foundation/error.h"
#include "platform/foundation/strings_file.h"
#include "platform/ui/internal/pdf_reader.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uint8_t kReaderCount = 7;

// The bundle folder that every bundle input is written to; removed at exit.
fs::path& bundleFolder() {
  static fs::path folder;
  return folder;
}

void writeFile(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) std::abort();
}

void stringsFile(std::string_view bytes) {
  auto table = platform::foundation::parseStrings(bytes);
  if (!table) return;
  for (const auto& [key, text] : *table) (void)(key.size() + text.size());
}

void bundle(std::string_view bytes) {
  const std::size_t split = bytes.find('\0');
  writeFile(bundleFolder() / "Info.json", bytes.substr(0, split));
  writeFile(bundleFolder() / "Colors.json", split == std::string_view::npos ? "" : bytes.substr(split + 1));

  auto bundle = platform::foundation::Bundle::atPath(bundleFolder());
  if (!bundle) std::abort();  // the folder exists, whatever its files hold
  (void)bundle->bundleIdentifier();
  for (const char* key : {"SDK_VERSION", "TalvexApiHost", "TalvexProductionHost", "TalvexCipherKey"}) {
    (void)bundle->object(key);
  }
  for (const char* name : {"primaryColor", "secondaryColor", "errorColor", "appWhite", "textColor"}) {
    (void)bundle->color(name);
  }
  // The framework's own lookup reads the same folder (TALVEX_BUNDLE_DIR) and keeps it only when the
  // identifier is the framework's.
  talvex::resetFrameworkBundleForTesting();
  (void)talvex::frameworkSetting("TALVEX_FUZZ_UNSET_SETTING", "TalvexApiHost");
}

void scenario(std::string_view bytes) {
  std::string error;
  auto parsed = talvex::gateway::Scenario::fromJsonText(bytes, &error);
  if (!parsed) {
    if (error.empty()) std::abort();  // a refusal always says why
    return;
  }
  for (const auto& [route, script] : parsed->routes) {
    if (script.replies.empty()) std::abort();
    if (parsed->find(route) != &script) std::abort();  // an exact key finds its own script
  }
  (void)parsed->find("/Auth/GenerateOnboardingSessionToken");
  (void)parsed->find("/onboarding/Request/GetCurrentStep");
}

void script(std::string_view bytes) {
  auto steps = talvex::host::parseScript(bytes);
  if (!steps) {
    if (steps.error().empty()) std::abort();
    return;
  }
  for (const auto& step : *steps) (void)talvex::host::describeStep(step);
}

void hostFlags(std::string_view bytes) {
  std::vector<std::string> args;
  while (!bytes.empty()) {
    const std::size_t split = bytes.find('\0');
    args.emplace_back(bytes.substr(0, split));
    if (split == std::string_view::npos) break;
    bytes.remove_prefix(split + 1);
  }
  auto options = talvex::host::parseHostFlags(args);
  if (!options) {
    if (options.error().empty()) std::abort();
    return;
  }
  // What the host does next: the record checks the values and refuses with a message.
  try {
    const talvex::TalvexInitModel record(options->record);
  } catch (const platform::NSError& refused) {
    (void)refused.domain();
  }
}

// What the web view reads of a downloaded document (poppler on the bytes as they came).
void pdfDocument(std::string_view bytes) {
  auto summary =
      platform::ui::internal::readPdf(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  if (summary && summary->pageCount < 1) std::abort();  // a document that opens has a page
}

// A picture or the liveness record of the capture stand-in's folder source.
void capturePicture(std::string_view bytes) {
  (void)talvexlite::decodeCapturePicture(platform::foundation::Data(bytes.begin(), bytes.end()));
  (void)talvexlite::parseLivenessRecord(bytes);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char pattern[] = "/tmp/talvex-fuzz-bundle-XXXXXX";
  if (mkdtemp(pattern) == nullptr) std::abort();
  bundleFolder() = pattern;
  std::atexit([] {
    std::error_code ignored;
    fs::remove_all(bundleFolder(), ignored);
  });
  setenv("TALVEX_BUNDLE_DIR", pattern, 1);
  unsetenv("TALVEX_FUZZ_UNSET_SETTING");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  if (size < 1) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(bytes + 1), size - 1);
  switch (bytes[0] % kReaderCount) {
    case 0:
      stringsFile(rest);
      break;
    case 1:
      bundle(rest);
      break;
    case 2:
      scenario(rest);
      break;
    case 3:
      script(rest);
      break;
    case 5:
      pdfDocument(rest);
      break;
    case 6:
      capturePicture(rest);
      break;
    default:
      hostFlags(rest);
      break;
  }
  return 0;
}
