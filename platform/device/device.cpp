#include "platform/device/device.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/foundation/app_home.h"
#include "platform/foundation/file_manager.h"

namespace platform::device {

namespace {

constexpr const char* kVendorIdFile = ".identifierForVendor";
// The file holds one identifier text (36 characters) and perhaps a line end; anything longer, or
// anything but a regular file, is damaged and replaced.
constexpr std::uintmax_t kVendorIdFileSize = 64;

// Writes the identifier's text into a new file of mode 0600 and moves it in place, so that a
// reader never sees half a text.
bool storeIdentifier(const std::filesystem::path& file, const std::string& text) {
  auto temporary = file;
  temporary += ".tmp";
  // Whatever holds the temporary name (a left-over file, a FIFO) goes first: the new file is made
  // afresh, never opened through a link or waited on.
  std::error_code error;
  std::filesystem::remove(temporary, error);
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  written = (::close(fd) == 0) && written;
  if (written) std::filesystem::rename(temporary, file, error);
  if (!written || error) {
    std::filesystem::remove(temporary, error);
    return false;
  }
  return true;
}

}  // namespace

UIDevice& UIDevice::current() {
  static UIDevice* device = new UIDevice();
  return *device;
}

std::optional<foundation::UUID> UIDevice::identifierForVendor() {
  std::lock_guard lock(mutex_);
  if (identifierForVendor_) return identifierForVendor_;
  auto file = foundation::appHome() / kVendorIdFile;
  if (auto bytes = foundation::FileManager::contents(file, kVendorIdFileSize)) {
    std::string text(bytes->begin(), bytes->end());
    text = text.substr(0, text.find('\n'));
    if (auto stored = foundation::UUID::fromString(text)) {
      identifierForVendor_ = stored;
      return identifierForVendor_;
    }
  }
  foundation::UUID fresh;
  if (!storeIdentifier(file, fresh.uuidString())) return std::nullopt;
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
