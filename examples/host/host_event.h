// What the host reports of a session, in the order it saw it.
#ifndef EXAMPLES_HOST_HOST_EVENT_H_
#define EXAMPLES_HOST_HOST_EVENT_H_

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace talvex::host {

// A new screen came on top of the framework's navigation stack (or was presented over it).
struct ScreenEvent {
  std::string screen;
  // The screen's text description; only the text transcript shows it.
  std::string description;
};
// A message box came up.
struct PopupEvent {
  std::string type;  // "success", "error" or "warning"
  std::string body;
  std::vector<std::string> buttons;
  bool close = false;
};
struct InitializeRequestEvent {
  std::string requestId;
};
struct SucceedEvent {
  std::optional<std::string> applicantId;
  std::optional<std::string> documentNumber;
};
struct FailEvent {
  std::string errorMessage;
  std::optional<std::string> applicantId;
};
// The framework asked the platform to open a URL (the app's settings page: "app-settings:").
struct OpenURLEvent {
  std::string url;
};
// The framework's navigation controller is no longer presented by the host.
struct DismissedEvent {};

using HostEvent =
    std::variant<ScreenEvent, PopupEvent, InitializeRequestEvent, SucceedEvent, FailEvent, OpenURLEvent, DismissedEvent>;

}  // namespace talvex::host

#endif  // EXAMPLES_HOST_HOST_EVENT_H_
