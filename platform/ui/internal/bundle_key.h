// The registry key of a bundle: its folder, or the empty text for the main bundle (null).
#ifndef PLATFORM_UI_INTERNAL_BUNDLE_KEY_H_
#define PLATFORM_UI_INTERNAL_BUNDLE_KEY_H_

#include <string>

#include "platform/foundation/bundle.h"

namespace platform::ui::internal {

inline std::string bundleKey(const foundation::Bundle* bundle) {
  return bundle ? bundle->bundlePath().lexically_normal().string() : std::string();
}

}  // namespace platform::ui::internal

#endif  // PLATFORM_UI_INTERNAL_BUNDLE_KEY_H_
