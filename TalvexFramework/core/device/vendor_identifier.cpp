/*
 * Returns the current device's vendor identifier as UUID text, or an empty string when the
 * platform gives none.
 */
#include "TalvexFramework/core/device/vendor_identifier.h"

#include "platform/device/device.h"

namespace talvex {

std::string vendorIdentifierText() {
  const auto identifier = platform::device::UIDevice::current().identifierForVendor();
  return identifier ? identifier->uuidString() : std::string();
}

}  // namespace talvex
