/*
 * Keeps camera authorization in one lazily made, never freed state guarded by a mutex. The first
 * read fills the status from the environment variable. A request turns a not-determined status
 * into the configured answer once, counts that prompt and reports the result on the main queue.
 * The setters and resetForTesting change the same state, and after a reset the next read consults
 * the environment again.
 */
#include "platform/device/capture_device.h"

#include <cstdlib>
#include <iostream>
#include <mutex>

#include "platform/dispatch/dispatch_queue.h"

namespace platform::device {

namespace {

struct CameraState {
  std::mutex mutex;
  std::optional<AVAuthorizationStatus> status;
  bool answer = true;
  int prompts = 0;
};

CameraState& state() {
  // Never freed, so the state outlives static destruction and late callers still find it.
  static auto* camera = new CameraState();
  return *camera;
}

// The set-up, read from TALVEX_CAMERA at the first use. Runs under the state's lock.
AVAuthorizationStatus currentStatus(CameraState& camera) {
  if (!camera.status) {
    // Authorized is stored first, so an unset, empty or unparsable variable leaves the camera
    // allowed, and the variable is read only once until a reset.
    camera.status = AVAuthorizationStatus::authorized;
    if (const char* text = std::getenv(AVCaptureDevice::kVariable); text != nullptr && *text != '\0') {
      if (auto parsed = AVCaptureDevice::parseSetting(text)) {
        camera.status = *parsed;
      } else {
        std::cerr << AVCaptureDevice::kVariable << ": \"" << text
                  << "\" is none of granted, denied, undetermined; the camera is allowed" << std::endl;
      }
    }
  }
  return *camera.status;
}

}  // namespace

AVAuthorizationStatus AVCaptureDevice::authorizationStatus(AVMediaType) {
  auto& camera = state();
  std::lock_guard lock(camera.mutex);
  return currentStatus(camera);
}

void AVCaptureDevice::requestAccess(AVMediaType, std::function<void(bool granted)> completionHandler) {
  bool granted = false;
  {
    auto& camera = state();
    std::lock_guard lock(camera.mutex);
    if (currentStatus(camera) == AVAuthorizationStatus::notDetermined) {
      ++camera.prompts;
      camera.status = camera.answer ? AVAuthorizationStatus::authorized : AVAuthorizationStatus::denied;
    }
    // Read from the stored status, so a second request after the answer reports that answer
    // without prompting again.
    granted = *camera.status == AVAuthorizationStatus::authorized;
  }
  if (!completionHandler) return;
  // The handler runs on the main queue after the lock is released, never inside this call.
  dispatch::DispatchQueue::main()->async([handler = std::move(completionHandler), granted] { handler(granted); });
}

std::optional<AVAuthorizationStatus> AVCaptureDevice::parseSetting(std::string_view text) {
  if (text == "granted") return AVAuthorizationStatus::authorized;
  if (text == "denied") return AVAuthorizationStatus::denied;
  if (text == "undetermined") return AVAuthorizationStatus::notDetermined;
  return std::nullopt;
}

void AVCaptureDevice::setAuthorizationStatus(AVAuthorizationStatus status) {
  auto& camera = state();
  std::lock_guard lock(camera.mutex);
  camera.status = status;
}

void AVCaptureDevice::setAnswerToRequest(bool allow) {
  auto& camera = state();
  std::lock_guard lock(camera.mutex);
  camera.answer = allow;
}

int AVCaptureDevice::accessPrompts() {
  auto& camera = state();
  std::lock_guard lock(camera.mutex);
  return camera.prompts;
}

void AVCaptureDevice::resetForTesting() {
  auto& camera = state();
  std::lock_guard lock(camera.mutex);
  camera.status.reset();
  camera.answer = true;
  camera.prompts = 0;
}

}  // namespace platform::device
