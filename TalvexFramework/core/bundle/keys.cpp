/*
 * Reads the two key settings through frameworkSetting, which checks the environment first and then
 * Info.json. It checks the cipher key's length in UTF-16 units. Each result is exported through a
 * C function that computes it on the first call and returns the same pointer afterwards.
 */
#include "TalvexFramework/core/bundle/keys.h"

#include <cstdio>
#include <string>

#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/bundle/key_settings.h"
#include "platform/foundation/unicode.h"

namespace talvex::internal {
namespace {

constexpr std::size_t kCipherKeyUnits = 16;

// A code point above 0xFFFF takes a surrogate pair, so one emoji counts 2 and "é" counts 1.
// Sixteen ASCII letters count 16.
std::size_t utf16Length(const std::string& text) {
  std::size_t units = 0;
  for (char32_t c : platform::foundation::codePoints(text)) units += c > 0xFFFF ? 2 : 1;
  return units;
}

}  // namespace

std::string cipherKeyText() {
  auto key = frameworkSetting("TALVEX_CIPHER_KEY", "TalvexCipherKey");
  if (!key) {
    std::puts(
        "TalvexFramework: no cipher key is set (TALVEX_CIPHER_KEY or Info.json \"TalvexCipherKey\"); "
        "encrypted requests will fail");
    return {};
  }
  // The UTF-8 test runs first, so utf16Length only decodes well-formed text. A key of fifteen
  // letters and one emoji counts 17 and is refused.
  if (!platform::foundation::isValidUtf8(*key) || utf16Length(*key) != kCipherKeyUnits) {
    std::puts("TalvexFramework: the cipher key setting must be 16 characters; encrypted requests will fail");
    return {};
  }
  return *key;
}

std::string servicesKeyText() {
  auto key = frameworkSetting("TALVEX_SERVICES_KEY", "TalvexServicesKey");
  if (!key) {
    std::puts("TalvexFramework: no services key is set (TALVEX_SERVICES_KEY or Info.json \"TalvexServicesKey\")");
    return {};
  }
  return *key;
}

}  // namespace talvex::internal

extern "C" const char* getKey() {
  // A function-local static is initialized once even under concurrent first calls. The diagnostic
  // line therefore prints at most once, and the returned pointer stays valid for the process.
  static const std::string key = talvex::internal::cipherKeyText();
  return key.c_str();
}

extern "C" const char* getServicesKey() {
  static const std::string key = talvex::internal::servicesKeyText();
  return key.c_str();
}
