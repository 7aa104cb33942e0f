/*
 * Implements the helpers that route handlers share: lazy parsing of the body and decoding of the
 * query for a RouteCall, readers that point into a JSON body instead of copying it, the checks
 * against the session bound, and the reply builders. RouteTable keeps its routes in insertion
 * order, and find and findAnyMethod both go through match. A handler reads its input through these
 * helpers and builds its ScriptedReply with jsonReply, messageReply, rawReply or fileReply.
 */
#include "gateway/routes/route_module.h"

#include <algorithm>
#include <utility>

#include <Poco/Exception.h>
#include <Poco/URI.h>

#include "gateway/internal/request_json.h"
#include "gateway/internal/sessions.h"

namespace talvex::gateway {

using nlohmann::json;

const json& RouteCall::bodyJson() const {
  if (bodyValue != nullptr) return *bodyValue;
  // The body is parsed at most once per call, and later calls return the cached value. parsedBody
  // is mutable so that this const method can fill it.
  if (!parsedBody) parsedBody = internal::parseRequestJson(body);
  return *parsedBody;
}

namespace {

// One "name=value" of a query, decoded ("%41" is "A", "+" a space); nullopt when it holds a broken
// escape ("%4", "%zz"), which leaves it out without the rest of the query.
std::optional<std::pair<std::string, std::string>> decodedParameter(std::string_view pair) {
  Poco::URI uri;
  uri.setRawQuery(std::string(pair));
  try {
    Poco::URI::QueryParameters parameters = uri.getQueryParameters();
    if (parameters.empty()) return std::nullopt;
    // The pair holds no '&', so at most one parameter comes back, and only the first is used.
    return std::move(parameters.front());
  } catch (const Poco::SyntaxException&) {
    return std::nullopt;
  }
}

}  // namespace

std::string RouteCall::queryValue(std::string_view name) const {
  std::string_view rest = query;
  while (!rest.empty()) {
    std::string_view pair = rest.substr(0, rest.find('&'));
    // min keeps the last pair from removing past the end. For "a=1&b=2", the first pass removes 4
    // characters and leaves "b=2". The second pass has 3 + 1 = 4 but only removes 3. The first
    // pair whose decoded name matches wins, and a pair that fails to decode is skipped.
    rest.remove_prefix(std::min(rest.size(), pair.size() + 1));
    std::optional<std::pair<std::string, std::string>> parameter = decodedParameter(pair);
    if (parameter && parameter->first == name) return std::move(parameter->second);
  }
  return {};
}

const std::string* textField(const json& body, std::string_view key) {
  if (!body.is_object()) return nullptr;
  const auto found = body.find(key);
  // The pointer points into `body`, so it stays valid only as long as the body value does.
  return found != body.end() && found->is_string() ? found->get_ptr<const std::string*>() : nullptr;
}

std::string_view textOf(const json& body, std::string_view key) {
  const std::string* text = textField(body, key);
  return text != nullptr ? std::string_view(*text) : std::string_view();
}

const json& memberOf(const json& body, std::string_view key) {
  // A static null so that the returned reference outlives the call.
  static const json none;
  if (!body.is_object()) return none;
  const auto found = body.find(key);
  return found != body.end() ? *found : none;
}

bool sameText(const json& value, std::string_view text) {
  return value.is_string() && value.get_ref<const std::string&>() == text;
}

bool sessionMayKeep(const json& value) { return internal::jsonBytes(value) <= internal::kMaximumSessionBytes; }
bool sessionMayKeepText(std::string_view text) { return text.size() <= internal::kMaximumSessionBytes; }

ScriptedReply sessionFullReply() { return messageReply(413, "The session cannot keep that much"); }

void RouteTable::add(ModuleRoute route) { routes_.push_back(std::move(route)); }

const ModuleRoute* RouteTable::match(std::string_view route, const std::string* method) const {
  const ModuleRoute* best = nullptr;
  std::size_t bestLength = 0;
  for (const auto& entry : routes_) {
    if (method != nullptr && entry.method != *method) continue;
    if (entry.route == route) return &entry;
    if (!entry.route.ends_with('*')) continue;
    std::string_view prefix = std::string_view(entry.route).substr(0, entry.route.size() - 1);
    if (route.starts_with(prefix) && (best == nullptr || prefix.size() > bestLength)) {
      best = &entry;
      bestLength = prefix.size();
    }
  }
  return best;
}

const ModuleRoute* RouteTable::find(std::string_view method, std::string_view route) const {
  // Copied because match compares against a std::string.
  std::string m(method);
  return match(route, &m);
}

const ModuleRoute* RouteTable::findAnyMethod(std::string_view route) const { return match(route, nullptr); }

ScriptedReply jsonReply(const json& body, int status) {
  ScriptedReply reply;
  reply.status = status;
  // Compact output with no indentation. Invalid UTF-8 in a text is replaced rather than making
  // dump throw.
  reply.jsonBody = body.dump(-1, ' ', false, json::error_handler_t::replace);
  return reply;
}

ScriptedReply messageReply(int status, std::string_view message) {
  return jsonReply(json{{"message", message}}, status);
}

ScriptedReply rawReply(std::string bytes, std::string_view contentType, int status) {
  ScriptedReply reply;
  reply.status = status;
  reply.rawBody = std::move(bytes);
  reply.contentType = std::string(contentType);
  return reply;
}

// No status is set here, so the reply keeps ScriptedReply's default.
ScriptedReply fileReply(std::string bytes, std::string_view contentType) {
  ScriptedReply reply;
  reply.fileBody = std::move(bytes);
  reply.contentType = std::string(contentType);
  return reply;
}

}  // namespace talvex::gateway
