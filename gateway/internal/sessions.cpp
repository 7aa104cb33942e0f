#include "gateway/internal/sessions.h"

#include <algorithm>

#include "gateway/routes/route_module.h"

namespace talvex::gateway::internal {

using nlohmann::json;

std::size_t jsonBytes(const json& value) {
  std::size_t bytes = 16;
  if (value.is_string()) {
    bytes += value.get_ref<const std::string&>().size();
  } else if (value.is_object()) {
    for (const auto& [key, member] : value.items()) bytes += key.size() + jsonBytes(member);
  } else if (value.is_array()) {
    for (const auto& entry : value) bytes += jsonBytes(entry);
  }
  return bytes;
}

ScriptedReply SessionStore::run(std::string_view token, const Call& call) {
  auto session = sessions_.find(token);
  if (session == sessions_.end()) {
    if (sessions_.size() >= kMaximumSessions) {
      sessions_.erase(order_.front());
      order_.pop_front();
    }
    session = sessions_.emplace(std::string(token), json::object()).first;
    order_.emplace_back(token);
  }
  json before = session->second;
  ScriptedReply reply = call(session->second);
  if (jsonBytes(session->second) <= kMaximumSessionBytes) return reply;
  session->second = std::move(before);
  return messageReply(413, "The session cannot keep that much");
}

void SessionStore::drop(std::string_view token) {
  auto session = sessions_.find(token);
  if (session == sessions_.end()) return;
  sessions_.erase(session);
  order_.erase(std::find(order_.begin(), order_.end(), token));
}

std::optional<std::string> IssuedTokens::add(const std::string& token) {
  if (!set_.insert(token).second) return std::nullopt;
  order_.push_back(token);
  if (order_.size() <= kMaximumTokens) return std::nullopt;
  std::string dropped = std::move(order_.front());
  order_.pop_front();
  set_.erase(dropped);
  return dropped;
}

}  // namespace talvex::gateway::internal
