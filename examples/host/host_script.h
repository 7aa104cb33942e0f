// The user actions a script plays, in order.
//
// Script file (JSON array):
//   [{"wait": "TutorialViewController"},            // until that screen class is on top
//    {"tap": "skipButton"},                         // the control with that accessibility id
//    {"type": {"id": "phoneField", "text": "0100"}},
//    {"popup": "Continue"},                         // the popup button with that title, as shown
//    {"popup": "close"},                            // the popup's close control
//    {"documentPicker": "export"}]                  // the shown document picker: export, or "cancel"
#ifndef EXAMPLES_HOST_HOST_SCRIPT_H_
#define EXAMPLES_HOST_HOST_SCRIPT_H_

#include <cstddef>
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace talvex::host {

struct WaitFor {
  std::string screen;
};
struct Tap {
  std::string id;
};
struct TypeText {
  std::string id;
  std::string text;
};
struct PopupButton {
  std::string title;
};
struct PopupClose {};
// On a shown document picker: export its documents to the host's export folder, or cancel.
struct DocumentPickerChoice {
  bool exports = true;
};

using ScriptStep = std::variant<WaitFor, Tap, TypeText, PopupButton, PopupClose, DocumentPickerChoice>;

// A script file longer than this is refused, its read stopped there (1 MiB: far above any walk).
inline constexpr std::size_t kMaxScriptBytes = 1 << 20;

// Parses a script; a message names the first element that is wrong (counted from 1).
std::expected<std::vector<ScriptStep>, std::string> parseScript(std::string_view jsonText);
std::expected<std::vector<ScriptStep>, std::string> loadScript(const std::filesystem::path& file);

// The step as a short text for messages, e.g. `tap "skipButton"`.
std::string describeStep(const ScriptStep& step);

}  // namespace talvex::host

#endif  // EXAMPLES_HOST_HOST_SCRIPT_H_
