// The app's vendor identifier as the gateway receives it ("udid", "imei"): the UUID text, or
// empty when the platform gives none.
// Thread contract: any thread.
#ifndef TALVEXFRAMEWORK_CORE_DEVICE_VENDOR_IDENTIFIER_H_
#define TALVEXFRAMEWORK_CORE_DEVICE_VENDOR_IDENTIFIER_H_

#include <string>

namespace talvex {

std::string vendorIdentifierText();

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_CORE_DEVICE_VENDOR_IDENTIFIER_H_
