// Stand-in for AVCaptureDevice's authorization: whether the app may use the camera, and the
// request that asks the person once.
//
//   if (AVCaptureDevice::authorizationStatus(AVMediaType::video) == AVAuthorizationStatus::authorized) ...
//   AVCaptureDevice::requestAccess(AVMediaType::video, [](bool granted) { ... });
//
// The status is what the host set up (TALVEX_CAMERA, talvex-host --camera granted|denied|undetermined)
// or a test set; unset, the camera is allowed. A request while the status is not determined is the
// person's one answer to the permission prompt (allow, unless setAnswerToRequest(false)); the
// status then keeps that answer. A request in any other state answers from the status and asks
// nobody.
// Thread contract: every member may be called from any thread; a request's handler runs later, on
// the main queue (the platform gives no particular queue).
#ifndef PLATFORM_DEVICE_CAPTURE_DEVICE_H_
#define PLATFORM_DEVICE_CAPTURE_DEVICE_H_

#include <functional>
#include <optional>
#include <string_view>

namespace platform::device {

enum class AVMediaType { video, audio };

// The platform's raw values.
enum class AVAuthorizationStatus { notDetermined = 0, restricted = 1, denied = 2, authorized = 3 };

class AVCaptureDevice {
 public:
  // The variable a host sets: "granted", "denied" or "undetermined".
  static constexpr const char* kVariable = "TALVEX_CAMERA";

  static AVAuthorizationStatus authorizationStatus(AVMediaType mediaType);
  static void requestAccess(AVMediaType mediaType, std::function<void(bool granted)> completionHandler);

  // "granted", "denied" or "undetermined"; nullopt for any other text.
  static std::optional<AVAuthorizationStatus> parseSetting(std::string_view text);
  // The host's or a test's set-up.
  static void setAuthorizationStatus(AVAuthorizationStatus status);
  static void setAnswerToRequest(bool allow);
  // How many times the person was asked.
  static int accessPrompts();
  // Forgets the set-up and the prompts, so that the next use reads TALVEX_CAMERA again.
  static void resetForTesting();
};

}  // namespace platform::device

#endif  // PLATFORM_DEVICE_CAPTURE_DEVICE_H_
