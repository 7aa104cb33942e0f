// Stand-in for UIApplication's URL opening, as far as the app's settings page: open() records the
// URL and tells the observer that a host installed (the example host writes it to its transcript),
// then calls the completion on the main queue with whether anything could open it (the settings
// page always can; other URLs cannot, as nothing is installed to open them).
//
//   UIApplication::shared().open(UIApplication::openSettingsURLString, [](bool) {});
//
// Thread contract: open() on the main queue; the other members from any thread.
#ifndef PLATFORM_DEVICE_APPLICATION_H_
#define PLATFORM_DEVICE_APPLICATION_H_

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace platform::device {

class UIApplication {
 public:
  static constexpr const char* openSettingsURLString = "app-settings:";

  static UIApplication& shared();

  void open(const std::string& url, std::function<void(bool success)> completion = nullptr);

  // Called on the main queue with each URL opened, before its completion; null removes it.
  void setOpenObserver(std::function<void(const std::string& url)> observer);
  std::vector<std::string> openedURLs() const;
  void clearOpenedURLsForTesting();

 private:
  UIApplication() = default;

  mutable std::mutex mutex_;
  std::function<void(const std::string&)> observer_;
  std::vector<std::string> opened_;
};

}  // namespace platform::device

#endif  // PLATFORM_DEVICE_APPLICATION_H_
