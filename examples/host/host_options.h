// What talvex-host is asked to do: the configuration record it hands the framework, and how it
// drives and reports the session.
//
//   auto options = parseHostFlags({"--mode", "update", "--applicant-id", "a-1"});
//   if (!options) { /* options.error() says which flag is wrong */ }
#ifndef EXAMPLES_HOST_HOST_OPTIONS_H_
#define EXAMPLES_HOST_HOST_OPTIONS_H_

#include <chrono>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "TalvexFramework/core/config/talvex_init_model.h"
#include "platform/device/location_manager.h"

namespace talvex::host {

enum class TranscriptFormat { json, text };

struct HostOptions {
  // The record's values; the host adds its own listener before building the record.
  TalvexInitModel::Arguments record{.tenantId = "demo-tenant",
                                    .tenantSecret = "demo-secret",
                                    .localizationCode = LocalizationEnum::en,
                                    .talvexMode = TalvexMode::onboarding,
                                    .isEgyptionNationalId = false};
  // A JSON file of user actions, played in order (host_script.h).
  std::optional<std::filesystem::path> script;
  TranscriptFormat transcript = TranscriptFormat::text;
  // How long one scripted action, or the wait for the end of the session, may take.
  std::chrono::milliseconds timeout = std::chrono::seconds(60);
  // What the device's location service answers (--location); unset, TALVEX_LOCATION decides.
  std::optional<platform::device::LocationSetting> location;
  // A person drives the session from the terminal.
  bool interactive = false;
  // Only the usage text is wanted.
  bool help = false;
};

// Where the tenant secret comes from when neither --tenant-secret nor --tenant-secret-file is given.
inline constexpr const char* kTenantSecretVariable = "TALVEX_TENANT_SECRET";

// Reads the flags that follow the program name. A wrong flag or value gives a message naming it;
// the record's own checks are left to the record (runHost()). The tenant secret comes from
// --tenant-secret, --tenant-secret-file (its text without a final line end), TALVEX_TENANT_SECRET,
// else "demo-secret".
std::expected<HostOptions, std::string> parseHostFlags(const std::vector<std::string>& args);

// The flags, one short line each, for --help and usage errors.
std::string hostUsage();

}  // namespace talvex::host

#endif  // EXAMPLES_HOST_HOST_OPTIONS_H_
