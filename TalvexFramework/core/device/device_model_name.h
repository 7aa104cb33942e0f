// The marketing name of the device the applicant works on ("iPhone 13 Pro"), sent to the
// server as "deviceModel".
//
// Thread contract: `UIDeviceModel::modelName()` may be called from any thread. The first call
// reads the hardware identifier and maps it, once, under a one-time guard; later calls return
// the stored text without locking.
#ifndef TALVEXFRAMEWORK_CORE_DEVICE_DEVICE_MODEL_NAME_H_
#define TALVEXFRAMEWORK_CORE_DEVICE_DEVICE_MODEL_NAME_H_

#include <functional>
#include <string>
#include <string_view>

namespace talvex {

class UIDeviceModel {
 public:
  // The device's marketing name, computed at the first call and fixed for the process.
  // Never fails: an identifier the table does not know is returned as it stands.
  static const std::string& modelName();

  // Replaces where the hardware identifier is read from (the kernel's `uname` machine field
  // by default) and forgets the stored name, so that the next `modelName()` computes it again.
  // For tests; an empty function restores the kernel reader.
  static void setHardwareIdentifierReaderForTesting(std::function<std::string()> reader);
};

// The marketing name of a hardware identifier: the table's name for it (exact, case-sensitive
// match); for a simulator ("i386", "x86_64", "arm64") "Simulator " followed by the name of the
// identifier in SIMULATOR_MODEL_IDENTIFIER (or that value itself, or "iOS" when unset);
// otherwise the identifier unchanged.
std::string modelName(std::string_view forIdentifier);

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_CORE_DEVICE_DEVICE_MODEL_NAME_H_
