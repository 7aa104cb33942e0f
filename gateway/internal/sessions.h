// What the gateway keeps per session, within bounds, so that one left running for days or fed
// hostile requests stays small: the route modules' state under each session token, and the tokens
// it handed out. The oldest go first past a count; a session's state is held to a size.
//
// Thread contract: none; the gateway uses them under its lock.
#ifndef GATEWAY_INTERNAL_SESSIONS_H_
#define GATEWAY_INTERNAL_SESSIONS_H_

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "gateway/scenario.h"

namespace talvex::gateway::internal {

// Sessions kept at once (one a token, and one for calls without a token).
inline constexpr std::size_t kMaximumSessions = 1000;
// What one session's state may hold (jsonBytes()): the modules keep a few hundred bytes, numbers,
// addresses and flags a session has added.
inline constexpr std::size_t kMaximumSessionBytes = 64u << 10;
// Tokens kept at once, of each kind the gateway hands out.
inline constexpr std::size_t kMaximumTokens = 1000;

// The bytes a JSON value holds, roughly: its texts and member names, and 16 for each value.
std::size_t jsonBytes(const nlohmann::json& value);

class SessionStore {
 public:
  using Call = std::function<ScriptedReply(nlohmann::json& session)>;

  // Runs `call` on the state kept for `token` (an empty object for a new session; past
  // kMaximumSessions the oldest session is dropped to make room). A call that leaves the state
  // holding more than kMaximumSessionBytes is undone: the state stays as it was and the reply is
  // 413 {"message": "The session cannot keep that much"}.
  ScriptedReply run(std::string_view token, const Call& call);
  // Forgets the session of `token`.
  void drop(std::string_view token);

 private:
  std::map<std::string, nlohmann::json, std::less<>> sessions_;
  std::deque<std::string> order_;  // oldest first
};

// Tokens handed out, at most kMaximumTokens; the oldest are dropped first.
class IssuedTokens {
 public:
  // Keeps `token` (once); returns the token dropped to make room for it, if one was.
  std::optional<std::string> add(const std::string& token);
  bool contains(std::string_view token) const { return set_.contains(token); }
  // Oldest first.
  std::vector<std::string> inOrder() const { return {order_.begin(), order_.end()}; }

 private:
  std::set<std::string, std::less<>> set_;
  std::deque<std::string> order_;
};

}  // namespace talvex::gateway::internal

#endif  // GATEWAY_INTERNAL_SESSIONS_H_
