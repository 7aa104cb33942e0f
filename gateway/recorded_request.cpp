#include "gateway/recorded_request.h"

#include <strings.h>

#include <nlohmann/json.hpp>

namespace talvex::gateway {

std::optional<std::string> RecordedRequest::header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (key.size() == name.size() && strncasecmp(key.data(), name.data(), name.size()) == 0) return value;
  }
  return std::nullopt;
}

std::string RecordedRequest::toJsonLine() const {
  nlohmann::ordered_json line;
  line["method"] = method;
  line["path"] = path;
  line["route"] = route;
  line["query"] = query;
  nlohmann::ordered_json fields = nlohmann::ordered_json::object();
  for (const auto& [key, value] : headers) fields[key] = value;
  line["headers"] = std::move(fields);
  auto parsed = nlohmann::ordered_json::parse(body, nullptr, /*allow_exceptions=*/false);
  if (body.empty()) {
    line["body"] = nullptr;
  } else if (!parsed.is_discarded()) {
    line["body"] = std::move(parsed);
  } else {
    line["body"] = body;
  }
  line["bodyReadable"] = bodyReadable;
  line["port"] = port;
  line["secure"] = secure;
  line["status"] = status;
  // Replace invalid UTF-8 (a binary body) instead of throwing.
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace talvex::gateway
