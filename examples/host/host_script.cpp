/*
 * Turns a script's JSON text into ScriptSteps, and steps back into short texts for messages.
 * loadScript reads the file, stopping at kMaxScriptBytes, and hands the text to parseScript.
 * parseScript parses with a cap on values, requires a top-level array and checks each element with
 * step(). The first wrong element ends the parse, and the message names its 1-based position.
 */
#include "examples/host/host_script.h"

#include <cstddef>

#include <nlohmann/json.hpp>

#include "examples/host/host_files.h"
#include "platform/foundation/internal/json_nesting.h"

namespace talvex::host {

namespace {

using nlohmann::json;

// Values and members of a script: a script of kMaxScriptBytes made of the shortest steps
// ({"tap":"x"}, three values and members in twelve bytes) holds about 262,000; more is no script.
constexpr std::size_t kMaxScriptValues = 300'000;

// The single member's key picks the action. The match is exact: {"popup":"close"} gives
// PopupClose, while {"popup":"Close"} gives a PopupButton titled Close.
std::expected<ScriptStep, std::string> step(const json& element) {
  if (!element.is_object() || element.size() != 1)
    return std::unexpected(
        "is no object with exactly one of \"wait\", \"tap\", \"type\", \"popup\", \"documentPicker\"");
  const std::string key = element.begin().key();
  const json& value = element.begin().value();
  auto nonEmptyText = [](const json& v) { return v.is_string() && !v.get_ref<const std::string&>().empty(); };
  if (key == "wait" || key == "tap" || key == "popup") {
    if (!nonEmptyText(value)) return std::unexpected("\"" + key + "\" needs a non-empty text");
    std::string text = value.get<std::string>();
    if (key == "wait") return WaitFor{std::move(text)};
    if (key == "tap") return Tap{std::move(text)};
    if (text == "close") return PopupClose{};
    return PopupButton{std::move(text)};
  }
  if (key == "documentPicker") {
    // Comparing a json value with a text is false for any non-string value, so a number or an
    // object is refused here too.
    if (value != "export" && value != "cancel")
      return std::unexpected("\"documentPicker\" needs \"export\" or \"cancel\"");
    return DocumentPickerChoice{value == "export"};
  }
  if (key == "type") {
    // The id must be non-empty, but the text may be empty, so typing "" is a valid step. Members
    // other than id and text are ignored.
    if (!value.is_object() || !value.contains("id") || !nonEmptyText(value.at("id")) || !value.contains("text") ||
        !value.at("text").is_string())
      return std::unexpected("\"type\" needs {\"id\": <non-empty text>, \"text\": <text>}");
    return TypeText{value.at("id").get<std::string>(), value.at("text").get<std::string>()};
  }
  return std::unexpected("has the unknown action \"" + key + "\"");
}

}  // namespace

std::expected<std::vector<ScriptStep>, std::string> parseScript(std::string_view jsonText) {
  // The value cap refuses input that is too large. A result it marks as discarded is reported
  // below as invalid JSON.
  json document = platform::foundation::parseJsonWithinNesting(jsonText, {.maxValues = kMaxScriptValues});
  if (document.is_discarded()) return std::unexpected("the script is no valid JSON");
  if (!document.is_array()) return std::unexpected("the script is no JSON array");
  std::vector<ScriptStep> steps;
  for (std::size_t i = 0; i < document.size(); ++i) {
    auto parsed = step(document[i]);
    // Adding 1 to i makes the first element number 1, as in "script element 1 has the unknown
    // action ...".
    if (!parsed) return std::unexpected("script element " + std::to_string(i + 1) + " " + parsed.error());
    steps.push_back(std::move(*parsed));
  }
  return steps;
}

std::expected<std::vector<ScriptStep>, std::string> loadScript(const std::filesystem::path& file) {
  auto text = readHostFile(file, kMaxScriptBytes, "the script " + file.string());
  if (!text) return std::unexpected(text.error());
  auto steps = parseScript(*text);
  // Prefixes the path so the message names the file, while a read error already comes with its own
  // wording.
  if (!steps) return std::unexpected(file.string() + ": " + steps.error());
  return steps;
}

std::string describeStep(const ScriptStep& step) {
  // Dumping as a JSON string adds quotes and escapes. With error_handler_t::replace, invalid UTF-8
  // in an id gives a replacement character rather than an exception.
  auto quoted = [](const std::string& text) { return json(text).dump(-1, ' ', false, json::error_handler_t::replace); };
  struct Describe {
    decltype(quoted)& q;
    std::string operator()(const WaitFor& s) const { return "wait " + q(s.screen); }
    std::string operator()(const Tap& s) const { return "tap " + q(s.id); }
    std::string operator()(const TypeText& s) const { return "type " + q(s.text) + " into " + q(s.id); }
    std::string operator()(const PopupButton& s) const { return "popup button " + q(s.title); }
    std::string operator()(const PopupClose&) const { return "popup close"; }
    std::string operator()(const DocumentPickerChoice& s) const {
      return std::string("document picker ") + (s.exports ? "export" : "cancel");
    }
  };
  // Describe has one operator per ScriptStep alternative, so adding an alternative without one
  // fails to compile.
  return std::visit(Describe{quoted}, step);
}

}  // namespace talvex::host
