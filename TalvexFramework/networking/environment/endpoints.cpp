#include "TalvexFramework/networking/environment/endpoints.h"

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

std::mutex& testHostsMutex() {
  static std::mutex mutex;
  return mutex;
}

std::optional<ServerHosts>& testHosts() {
  static std::optional<ServerHosts> hosts;
  return hosts;
}

}  // namespace

ServerHosts ServerHosts::fromSettings() {
  {
    std::lock_guard lock(testHostsMutex());
    if (testHosts()) return *testHosts();
  }
  return {frameworkSetting("TALVEX_API_HOST", "TalvexApiHost").value_or("127.0.0.1"),
          frameworkSetting("TALVEX_PRODUCTION_HOST", "TalvexProductionHost").value_or("")};
}

void ServerHosts::setForTesting(std::optional<ServerHosts> hosts) {
  std::lock_guard lock(testHostsMutex());
  testHosts() = std::move(hosts);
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
      break;
  }
  return {"https",
          hosts.productionHost,
          std::nullopt,
          kSecureBasePath,
          std::string(kPhotoBasePath) + kNationalIdPhotoRoute,
          std::nullopt};
}

Endpoints Endpoints::current() {
  return forEnvironment(Globales::shared().requireInitModel().environment(), ServerHosts::fromSettings());
}

std::string acceptLanguage(LocalizationEnum language) { return language == LocalizationEnum::en ? "en" : "ar"; }

std::string currentAcceptLanguage() {
  return acceptLanguage(Globales::shared().requireInitModel().localizationLanguage());
}

}  // namespace talvex
