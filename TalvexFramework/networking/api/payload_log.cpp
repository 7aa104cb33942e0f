#include "TalvexFramework/networking/api/payload_log.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "TalvexFramework/networking/api/internal/reply_decoder_json.h"
#include "platform/foundation/internal/json_nesting.h"
#include "platform/foundation/unicode.h"

namespace talvex {

namespace {

constexpr std::string_view kRule = "***************************************";

std::string lowercased(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower;
}

bool isSecretName(std::string_view name) {
  std::string lower = lowercased(name);
  for (std::string_view word : {"secret", "password", "otp", "code", "answer"}) {
    if (lower.find(word) != std::string::npos) return true;
  }
  return false;
}

void redact(nlohmann::json& value) {
  if (value.is_object()) {
    for (auto& [key, member] : value.items()) {
      if (isSecretName(key)) {
        member = kRedacted;
      } else {
        redact(member);
      }
    }
  } else if (value.is_array()) {
    for (auto& element : value) redact(element);
  }
}

std::string urlText(const std::optional<platform::net::URL>& url) { return url ? url->absoluteString() : ""; }

}  // namespace

std::string redactedBody(std::string_view body) {
  if (body.empty() || !platform::foundation::isValidUtf8(body)) return {};
  // Redacting and writing out walk the value level by level and member by member: a body nested too
  // deeply to walk, or wider than any reply may be, is replaced as a whole, as a body that is no
  // JSON is.
  nlohmann::json parsed = platform::foundation::parseJsonWithinNesting(body, {.maxValues = kMaximumReplyValues});
  if (parsed.is_discarded()) return std::string(kRedacted);
  try {
    redact(parsed);
    return parsed.dump();
  } catch (const nlohmann::json::exception&) {
    return std::string(kRedacted);
  }
}

std::string requestLogText(const platform::net::URLRequest& request) {
  // Appended piece by piece here and below: GCC 12 reports a false -Warray-bounds for
  // `"literal" + std::string(...)`.
  std::string text = "THE REQUEST\n";
  text.append(kRule).append("\nURL: ").append(urlText(request.url)).append("\nHEADERS: [");
  if (request.allHTTPHeaderFields.empty()) text += ":";
  bool first = true;
  for (const auto& [name, value] : request.allHTTPHeaderFields) {
    if (!first) text += ", ";
    first = false;
    bool secret = lowercased(name) == "authorization";
    text += "\"" + name + "\": \"" + (secret ? std::string(kRedacted) : value) + "\"";
  }
  text += "]\nBODY:\n";
  if (request.httpBody) {
    text += redactedBody(
        std::string_view(reinterpret_cast<const char*>(request.httpBody->data()), request.httpBody->size()));
  }
  text.append("\n").append(kRule);
  return text;
}

std::string responseLogText(const platform::net::HTTPURLResponse& response, std::string_view body) {
  std::string text = "THE Response\n";
  text.append(kRule).append("\nURL: ").append(urlText(response.url()));
  text.append("\nStatus Code: ").append(std::to_string(response.statusCode()));
  text.append("\nBODY:\n").append(redactedBody(body)).append("\n").append(kRule);
  return text;
}

}  // namespace talvex
