/*
 * Builds the scheme, host, port and paths of each environment and reads the host names and CA file
 * from the framework settings. The test overrides live in function-local statics guarded by one
 * mutex; fromSettings and trustedCAFile look at the override under that lock and fall back to
 * frameworkSetting only when it is unset. current and currentAcceptLanguage read the record stored
 * in Globales.
 */
#include "TalvexFramework/networking/environment/endpoints.h"

#include <charconv>
#include <mutex>

#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/state/globales.h"

namespace talvex {

namespace {

constexpr const char* kPlainBasePath = "/api/v1";
constexpr const char* kSecureBasePath = "/SecureOnBoarding/api/v1";
constexpr const char* kNationalIdPhotoRoute = "/onboarding/Image/GetNationalIdPhotoImage";
constexpr const char* kPhotoBasePath = "/OnBoarding/api/v1";
constexpr int kPlainPort = 4800;
constexpr int kSecurePort = 7400;

// One mutex guards both overrides, the hosts and the CA file.
std::mutex& testHostsMutex() {
  static std::mutex mutex;
  return mutex;
}

std::optional<ServerHosts>& testHosts() {
  static std::optional<ServerHosts> hosts;
  return hosts;
}

std::optional<std::string>& testCAFile() {
  static std::optional<std::string> file;
  return file;
}

struct HostAndPort {
  std::string host;
  std::optional<int> port;
};

// "name:port" (or "[v6 literal]:port") with a port of 1 to 65535 is split in two. Anything else
// stays whole; a host with a colon then forms no URL.
HostAndPort splitPort(const std::string& text) {
  // The last colon is taken so that "[::1]:443" splits at the colon before 443; a colon at the
  // start leaves no host, so the text stays whole.
  const auto colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) return {text, std::nullopt};
  const std::string_view host(text.data(), colon);
  // A host part that holds a colon stays whole unless it is bracketed, so "::1:8080" is not split
  // but "[::1]:8080" is.
  if (host.find(':') != std::string_view::npos && !(host.front() == '[' && host.back() == ']')) {
    return {text, std::nullopt};
  }
  const char* first = text.data() + colon + 1;
  const char* last = text.data() + text.size();
  int port = 0;
  const auto [end, error] = std::from_chars(first, last, port);
  // end != last rejects trailing bytes, so "host:80x" stays whole, as does "host:0"; "host:8443"
  // gives port 8443.
  if (first == last || error != std::errc() || end != last || *first == '+' || port < 1 || port > 65535) {
    return {text, std::nullopt};
  }
  // The brackets of an IPv6 literal stay on the returned host.
  return {std::string(host), port};
}

}  // namespace

ServerHosts ServerHosts::fromSettings() {
  {
    std::lock_guard lock(testHostsMutex());
    // The override is copied out while the lock is held; settings are read only after the lock is
    // released.
    if (testHosts()) return *testHosts();
  }
  // The local host defaults to the loopback address and the production host to empty, which then
  // forms no URL.
  return {frameworkSetting("TALVEX_API_HOST", "TalvexApiHost").value_or("127.0.0.1"),
          frameworkSetting("TALVEX_PRODUCTION_HOST", "TalvexProductionHost").value_or("")};
}

void ServerHosts::setForTesting(std::optional<ServerHosts> hosts) {
  std::lock_guard lock(testHostsMutex());
  testHosts() = std::move(hosts);
}

std::optional<std::string> trustedCAFile() {
  {
    std::lock_guard lock(testHostsMutex());
    if (testCAFile()) return *testCAFile();
  }
  return frameworkSetting("TALVEX_CA_FILE", "TalvexCAFile");
}

void setTrustedCAFileForTesting(std::optional<std::string> file) {
  std::lock_guard lock(testHostsMutex());
  testCAFile() = std::move(file);
}

Endpoints Endpoints::forEnvironment(InternalEnvironment environment, const ServerHosts& hosts) {
  switch (environment) {
    case InternalEnvironment::local:
      return {
          "http",    hosts.localHost, kPlainPort, kPlainBasePath, std::string(kPlainBasePath) + kNationalIdPhotoRoute,
          kPlainPort};
    case InternalEnvironment::staging:
      return {
          "http",    hosts.localHost, kSecurePort, kSecureBasePath, std::string(kPhotoBasePath) + kNationalIdPhotoRoute,
          kPlainPort};
    case InternalEnvironment::production:
      // Production leaves the switch so that only its host is split for a port.
      break;
  }
  // A port written into the production host becomes both ports; without one, both ports stay
  // nullopt.
  HostAndPort production = splitPort(hosts.productionHost);
  return {"https",
          production.host,
          production.port,
          kSecureBasePath,
          std::string(kPhotoBasePath) + kNationalIdPhotoRoute,
          production.port};
}

Endpoints Endpoints::current() {
  return forEnvironment(Globales::shared().requireInitModel().environment(), ServerHosts::fromSettings());
}

// Every value other than en maps to "ar".
std::string acceptLanguage(LocalizationEnum language) { return language == LocalizationEnum::en ? "en" : "ar"; }

std::string currentAcceptLanguage() {
  return acceptLanguage(Globales::shared().requireInitModel().localizationLanguage());
}

}  // namespace talvex
