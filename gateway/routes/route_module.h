// Route modules: the gateway's default replies for one area of the onboarding gateway (documents,
// contacts, compliance, authentication, forget, update, …), each in its own file, with state kept
// per session so that what one call adds (a phone number, a sent code, an upload) is there on the
// next call.
//
// A module file defines one registration function and adds a line for it to routes/modules.cpp:
//
//   void registerPhoneRoutes(RouteTable& table) {
//     table.add({"GET", "/onboarding/PhoneNumber/GetPhoneNumbers", TokenRule::sessionToken,
//                [](const RouteCall& call, nlohmann::json& session) {
//                  return jsonReply(session["phone"].value("numbers", nlohmann::json::array()));
//                }});
//   }
//
// A scenario's reply for a route always wins over the module's. Handlers run under the gateway's
// lock, one at a time: they must be quick and must not call back into the gateway.
#ifndef GATEWAY_ROUTES_ROUTE_MODULE_H_
#define GATEWAY_ROUTES_ROUTE_MODULE_H_

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "gateway/internal/default_routes.h"
#include "gateway/scenario.h"

namespace talvex::gateway {

using internal::TokenRule;

// One call as a handler sees it.
struct RouteCall {
  std::string_view method;
  // The path below the port's base path, e.g. "/onboarding/PhoneNumber/AddPhoneNumber".
  std::string_view route;
  // The query string without "?", as sent (not decoded).
  std::string_view query;
  // The plain body: decrypted on the encrypted port; for a multipart form, its fields as a JSON
  // object (text fields as strings, files as {"filename","contentType","size"}).
  std::string_view body;
  // The session token without "Bearer "; empty when none was sent.
  std::string_view token;
  // The body as JSON when the gateway has read it already (it reads every request's body once).
  const nlohmann::json* bodyValue = nullptr;
  // Where bodyJson() keeps the body it parsed when there is no bodyValue.
  mutable std::optional<nlohmann::json> parsedBody = std::nullopt;

  // The body as JSON: `bodyValue`, else `body` parsed at the first call; a discarded value when it
  // does not parse or passes the bounds of a request (internal/request_json.h). A large body is one
  // large value: take it by reference.
  const nlohmann::json& bodyJson() const;
  // The decoded value of a query parameter, or "" when absent.
  std::string queryValue(std::string_view name) const;
};

// `session` is the JSON object kept for the call's session token (one object for every call
// without a token); a module keeps its own state under its own key.
using RouteHandler = std::function<ScriptedReply(const RouteCall& call, nlohmann::json& session)>;

struct ModuleRoute {
  std::string method;
  // Exact route, or a prefix ending in "*" (e.g. "/forget/ForgetRequest/Initialize/*").
  std::string route;
  TokenRule token = TokenRule::sessionToken;
  RouteHandler handler;
};

class RouteTable {
 public:
  void add(ModuleRoute route);
  // The route of that method: an exact match first, else the longest matching prefix.
  const ModuleRoute* find(std::string_view method, std::string_view route) const;
  // The same under any method.
  const ModuleRoute* findAnyMethod(std::string_view route) const;
  bool empty() const { return routes_.empty(); }

 private:
  const ModuleRoute* match(std::string_view route, const std::string* method) const;
  std::vector<ModuleRoute> routes_;
};

// Reading a body's values where they lie: a text is a view into the body's value, which lives as
// long as the call, so that no handler copies a picture (the largest body a handler reads) or any
// other long text that it only looks at.
//
// The text under `key` of an object body, or nullptr when the body is no object or the member is
// absent or no text.
const std::string* textField(const nlohmann::json& body, std::string_view key);
// The same as a view, empty when there is none.
std::string_view textOf(const nlohmann::json& body, std::string_view key);
// The member under `key` of an object body, or null when the body is no object or has none.
const nlohmann::json& memberOf(const nlohmann::json& body, std::string_view key);
// Whether `value` is the text `text`, without copying either.
bool sameText(const nlohmann::json& value, std::string_view text);

// Whether a session may keep a copy of `value`: what passes a session's bound
// (internal::kMaximumSessionBytes) is answered with sessionFullReply() before it is copied, as
// the session store answers a call that leaves its state past the bound.
bool sessionMayKeep(const nlohmann::json& value);
bool sessionMayKeepText(std::string_view text);
ScriptedReply sessionFullReply();

// Reply helpers for handlers.
ScriptedReply jsonReply(const nlohmann::json& body, int status = 200);
// {"message": text} with that status: the gateway's way of refusing.
ScriptedReply messageReply(int status, std::string_view message);
// Plain bytes (an image, a PDF) that are never enveloped.
ScriptedReply rawReply(std::string bytes, std::string_view contentType, int status = 200);
// A downloaded document: its bytes on the plain port, the envelope of their Base64 text on the
// encrypted one.
ScriptedReply fileReply(std::string bytes, std::string_view contentType);

// Every module's routes (routes/modules.cpp).
RouteTable makeModuleRoutes();

// The default onboarding and authentication step lists (routes/default_steps.cpp).
nlohmann::json defaultOnboardingSteps();
nlohmann::json defaultLevelOfTrustSteps();

}  // namespace talvex::gateway

#endif  // GATEWAY_ROUTES_ROUTE_MODULE_H_
