// The server a session talks to, and the "Accept-Language" value its requests carry.
//
//                        local        staging                      production
//   apiScheme            "http"       "http"                       "https"
//   apiHost              local host   local host                   production host
//   apiPort              4800         7400                         none (or the host's own)
//   apiBasePath          "/api/v1"    "/SecureOnBoarding/api/v1"   "/SecureOnBoarding/api/v1"
//   nationalIdPhotoPath  "/api/v1/…"  "/OnBoarding/api/v1/…"       "/OnBoarding/api/v1/…"
//   nationalIdPhotoPort  4800         4800                         none (or the host's own)
//
// The two host names come from the framework's settings (ServerHosts::fromSettings). A production
// host written "name:port" ("[::1]:port" for an IPv6 literal) gives both ports that port.
//
// Thread contract: every function may be called on any thread; the current values follow the
// record of the latest entry call in Globales.
#ifndef TALVEXFRAMEWORK_NETWORKING_ENVIRONMENT_ENDPOINTS_H_
#define TALVEXFRAMEWORK_NETWORKING_ENVIRONMENT_ENDPOINTS_H_

#include <optional>
#include <string>

#include "TalvexFramework/core/config/internal_environment.h"
#include "TalvexFramework/core/localization/localization_enum.h"

namespace talvex {

// The configured host names: the local/staging server (an address literal) and the production gateway.
struct ServerHosts {
  std::string localHost;
  std::string productionHost;

  // The framework's settings: TALVEX_API_HOST, else Info.json "TalvexApiHost", else "127.0.0.1";
  // TALVEX_PRODUCTION_HOST, else Info.json "TalvexProductionHost", else empty (no URL forms).
  // A value set with setForTesting wins over both.
  static ServerHosts fromSettings();

  // Replaces the settings for this process until reset with nullopt. For tests that run their own
  // gateway on an address of their own.
  static void setForTesting(std::optional<ServerHosts> hosts);
};

// The PEM file of certificate authorities that https requests trust in place of the system's:
// TALVEX_CA_FILE, else Info.json "TalvexCAFile", else nullopt (the system's authorities). Peer and
// host name are verified either way. A value set with setTrustedCAFileForTesting wins over both.
std::optional<std::string> trustedCAFile();

// Replaces the setting for this process until reset with nullopt.
void setTrustedCAFileForTesting(std::optional<std::string> file);

struct Endpoints {
  std::string apiScheme;
  std::string apiHost;
  std::optional<int> apiPort;
  std::string apiBasePath;
  std::string nationalIdPhotoPath;
  std::optional<int> nationalIdPhotoPort;

  // The values of `environment` over the given hosts (see the table above).
  static Endpoints forEnvironment(InternalEnvironment environment, const ServerHosts& hosts);

  // The values of the environment of the record stored in Globales, over the configured hosts.
  // Reading them before any entry call stored a record stops the process.
  static Endpoints current();

  bool operator==(const Endpoints&) const = default;
};

// "en" for en, otherwise "ar".
std::string acceptLanguage(LocalizationEnum language);

// The "Accept-Language" value of the record stored in Globales (fatal before any entry call).
std::string currentAcceptLanguage();

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_NETWORKING_ENVIRONMENT_ENDPOINTS_H_
