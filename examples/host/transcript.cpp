/*
 * Turns each host event into either one JSON object or a few lines of text, and Transcript writes
 * them to its stream in the chosen format. toJson and textLines each pick an overload by the
 * event's variant alternative. Every text that may hold arbitrary bytes goes through dump, so both
 * formats quote and escape it the same way.
 */
#include "examples/host/transcript.h"

#include <sstream>

#include <nlohmann/json.hpp>

namespace talvex::host {

namespace {

using nlohmann::ordered_json;

// An absent text becomes JSON null, so the key is still written, e.g. "documentNumber":null.
ordered_json optionalText(const std::optional<std::string>& text) { return text ? ordered_json(*text) : nullptr; }

ordered_json toJson(const HostEvent& event) {
  struct Visit {
    ordered_json operator()(const ScreenEvent& e) const { return {{"event", "screen"}, {"screen", e.screen}}; }
    ordered_json operator()(const PopupEvent& e) const {
      return {{"event", "popup"}, {"type", e.type}, {"body", e.body}, {"buttons", e.buttons}, {"close", e.close}};
    }
    ordered_json operator()(const InitializeRequestEvent& e) const {
      return {{"event", "callback"}, {"name", "didInitializeRequest"}, {"requestId", e.requestId}};
    }
    ordered_json operator()(const SucceedEvent& e) const {
      return {{"event", "callback"},
              {"name", "talvexDidSucceed"},
              {"applicantId", optionalText(e.applicantId)},
              {"documentNumber", optionalText(e.documentNumber)}};
    }
    ordered_json operator()(const FailEvent& e) const {
      return {{"event", "callback"},
              {"name", "talvexDidFail"},
              {"errorMessage", e.errorMessage},
              {"applicantId", optionalText(e.applicantId)}};
    }
    ordered_json operator()(const ExportEvent& e) const { return {{"event", "export"}, {"files", e.files}}; }
    ordered_json operator()(const OpenURLEvent& e) const { return {{"event", "openURL"}, {"url", e.url}}; }
    ordered_json operator()(const DismissedEvent&) const { return {{"event", "dismissed"}}; }
  };
  // std::visit calls the overload for the alternative the variant holds; a HostEvent alternative
  // with no overload here fails to compile.
  return std::visit(Visit{}, event);
}

// Texts from the gateway may hold bytes that are no UTF-8; they are shown replaced, never refused.
std::string dump(const ordered_json& value) {
  // An indent of -1 gives compact output with no line breaks, which the one-object-a-line format
  // needs; ensure_ascii false keeps valid UTF-8 as it is.
  return value.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

// A present text is quoted, so the text "(none)" prints as "\"(none)\"" and cannot be mistaken for
// an absent one.
std::string shown(const std::optional<std::string>& text) { return text ? dump(*text) : "(none)"; }

// Each line gets four spaces and a trailing newline, even the last; an empty description gives an
// empty string, so the screen prints only its headline.
std::string indented(const std::string& text) {
  std::istringstream lines(text);
  std::string line, out;
  while (std::getline(lines, line)) out += "    " + line + "\n";
  return out;
}

}  // namespace

std::string jsonLine(const HostEvent& event) { return dump(toJson(event)); }

std::string textLines(const HostEvent& event) {
  struct Visit {
    std::string operator()(const ScreenEvent& e) const { return "screen " + e.screen + "\n" + indented(e.description); }
    std::string operator()(const PopupEvent& e) const {
      std::string buttons;
      for (const auto& title : e.buttons) buttons += " [" + title + "]";
      // Buttons {"OK","Back"} with close set give "  buttons: [OK] [Back] [close]".
      return "popup " + e.type + ": " + dump(e.body) + "\n  buttons:" + buttons + (e.close ? " [close]" : "") + "\n";
    }
    std::string operator()(const InitializeRequestEvent& e) const {
      return "callback didInitializeRequest requestId=" + dump(e.requestId) + "\n";
    }
    std::string operator()(const SucceedEvent& e) const {
      return "callback talvexDidSucceed applicantId=" + shown(e.applicantId) +
             " documentNumber=" + shown(e.documentNumber) + "\n";
    }
    std::string operator()(const FailEvent& e) const {
      return "callback talvexDidFail errorMessage=" + dump(e.errorMessage) + " applicantId=" + shown(e.applicantId) +
             "\n";
    }
    std::string operator()(const ExportEvent& e) const {
      std::string files;
      // Each name is quoted after a space; an empty list gives "export\n".
      for (const auto& name : e.files) files.append(" ").append(dump(name));
      return "export" + files + "\n";
    }
    std::string operator()(const OpenURLEvent& e) const {
      // Appended piece by piece: GCC 12 reports a false overflow for `"literal" + std::string`.
      return std::string("openURL ").append(dump(e.url)).append("\n");
    }
    std::string operator()(const DismissedEvent&) const { return "dismissed\n"; }
  };
  return std::visit(Visit{}, event);
}

void Transcript::write(const HostEvent& event) {
  // Any format other than json takes the text path.
  if (format_ == TranscriptFormat::json)
    out_ << jsonLine(event) << "\n";
  else
    out_ << textLines(event);
  out_.flush();
}

void Transcript::note(const std::string& line) {
  // JSON transcripts drop notes so that every line stays one JSON object; std::endl also flushes.
  if (format_ == TranscriptFormat::text) out_ << line << std::endl;
}

}  // namespace talvex::host
