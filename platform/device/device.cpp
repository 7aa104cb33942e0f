#include "platform/device/device.h"

#include <cstdint>
#include <string>

#include "platform/foundation/app_home.h"
#include "platform/foundation/file_manager.h"

namespace platform::device {

namespace {

constexpr const char* kVendorIdFile = ".identifierForVendor";
// The file holds one identifier text (36 characters) and perhaps a line end; anything longer, or
// anything but a regular file (a link is not followed), is damaged and replaced: a regular file by
// the rename of the new one, anything else set aside first.
constexpr std::uintmax_t kVendorIdFileSize = 64;

}  // namespace

UIDevice& UIDevice::current() {
  static UIDevice* device = new UIDevice();
  return *device;
}

std::optional<foundation::UUID> UIDevice::identifierForVendor() {
  std::lock_guard lock(mutex_);
  if (identifierForVendor_) return identifierForVendor_;
  auto file = foundation::appHome() / kVendorIdFile;
  using foundation::FileManager;
  if (auto bytes = FileManager::contents(file, kVendorIdFileSize, foundation::FileLinks::refuse)) {
    std::string text(bytes->begin(), bytes->end());
    text = text.substr(0, text.find('\n'));
    if (auto stored = foundation::UUID::fromString(text)) {
      identifierForVendor_ = stored;
      return identifierForVendor_;
    }
  }
  foundation::UUID fresh;
  // Written to a temporary name and renamed, so that a reader never sees half a text.
  if (!FileManager::setAsideUnlessRegularFile(file) ||
      !FileManager::writeAtomically(file, foundation::dataFromText(fresh.uuidString())))
    return std::nullopt;
  identifierForVendor_ = fresh;
  return identifierForVendor_;
}

void UIDevice::requestOrientation(UIDeviceOrientation orientation) {
  std::lock_guard lock(mutex_);
  orientationRequests_.push_back(orientation);
}

std::vector<UIDeviceOrientation> UIDevice::orientationRequests() const {
  std::lock_guard lock(mutex_);
  return orientationRequests_;
}

void UIDevice::clearOrientationRequestsForTesting() {
  std::lock_guard lock(mutex_);
  orientationRequests_.clear();
}

void UIDevice::resetIdentifierForTesting() {
  std::lock_guard lock(mutex_);
  identifierForVendor_.reset();
}

}  // namespace platform::device
