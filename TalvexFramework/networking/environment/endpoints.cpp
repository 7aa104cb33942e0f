#include "TalvexFramework/networking/environment/endpoints.h"

#include "TalvexFramework/core/state/globales.h"

namespace talvex {

namespace {

constexpr const char* kPlainBasePath = "/api/v1";
constexpr const char* kSecureBasePath = "/SecureOnBoarding/api/v1";
constexpr const char* kNationalIdPhotoRoute = "/onboarding/Image/GetNationalIdPhotoImage";
constexpr const char* kPhotoBasePath = "/OnBoarding/api/v1";
constexpr int kPlainPort = 4800;
constexpr int kSecurePort = 7400;

}  // namespace

Endpoints Endpoints::forEnvironment(InternalEnvironment environment, const ServerHosts& hosts) {
  switch (environment) {
    case InternalEnvironment::local:
      return {"http", hosts.localHost, kPlainPort, kPlainBasePath, std::string(kPlainBasePath) + kNationalIdPhotoRoute,
              kPlainPort};
    case InternalEnvironment::staging:
      return {"http", hosts.localHost, kSecurePort, kSecureBasePath,
              std::string(kPhotoBasePath) + kNationalIdPhotoRoute, kPlainPort};
    case InternalEnvironment::production:
      break;
  }
  return {"https", hosts.productionHost, std::nullopt, kSecureBasePath,
          std::string(kPhotoBasePath) + kNationalIdPhotoRoute, std::nullopt};
}

Endpoints Endpoints::current() {
  return forEnvironment(Globales::shared().requireInitModel().environment(), ServerHosts::fromSettings());
}

std::string acceptLanguage(LocalizationEnum language) { return language == LocalizationEnum::en ? "en" : "ar"; }

std::string currentAcceptLanguage() {
  return acceptLanguage(Globales::shared().requireInitModel().localizationLanguage());
}

}  // namespace talvex
