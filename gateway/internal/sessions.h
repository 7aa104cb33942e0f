// What the gateway keeps per session, within bounds, so that one left running for days or fed
// hostile requests stays small: the tokens it handed out, and the route modules' state under each.
//
// A session lives and goes with a token the gateway handed out: state is kept only under an issued
// token (and once for every call without one, under ""), and a token dropped from its pool takes
// its session with it. So the token pools bound the sessions: at most kMaximumTokens of each kind
// of token, and the one for calls without a token. Each session's state is held to
// kMaximumSessionBytes of what it really takes in memory.
//
// Thread contract: none; the gateway uses them under its lock.
#ifndef GATEWAY_INTERNAL_SESSIONS_H_
#define GATEWAY_INTERNAL_SESSIONS_H_

#include <cstddef>
#include <cstdint>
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

// What one session's state may take (jsonBytes()): the modules keep a few kilobytes at most,
// numbers, addresses and flags a session has added. 1,000 sessions at the bound, whatever the
// shape of their values, took the release gateway to 75-80 MB resident (objects of empty objects,
// arrays of empty arrays, long texts); a session is a token's, so each kind of token the gateway
// hands out may add as many.
inline constexpr std::size_t kMaximumSessionBytes = 64u << 10;
// Tokens kept at once, of each kind the gateway hands out (a kind: the route whose reply handed
// the token out).
inline constexpr std::size_t kMaximumTokens = 1000;

// The memory a JSON value takes, as glibc's allocator and libstdc++ lay it out on a 64-bit machine:
// its 16-byte value, and each block it owns with malloc's header and rounding. An object takes its
// tree and a node a member (about 160 bytes for a member that is an empty object), an array its
// vector and the capacity of its buffer, a text its string and, past 15 characters, its buffer.
std::size_t jsonBytes(const nlohmann::json& value);

// The route modules' state of each session, an object under the session's token.
class SessionStore {
 public:
  using Call = std::function<ScriptedReply(nlohmann::json& session)>;

  // Runs `call` on the state kept for `token` (an empty object for a new session). The caller
  // passes only tokens it handed out, or "" for the calls without one. A call that leaves the state
  // taking more than kMaximumSessionBytes is undone: the state stays as it was and the reply is
  // 413 {"message": "The session cannot keep that much"}. A session that holds nothing is not kept.
  ScriptedReply run(std::string_view token, const Call& call);
  // Forgets the session of `token`.
  void drop(std::string_view token);

 private:
  std::map<std::string, nlohmann::json, std::less<>> sessions_;
};

// Tokens handed out, kept by kind: at most kMaximumTokens of each kind, the oldest of its kind
// dropped first. A token is kept once, under the kind that handed it out first.
class IssuedTokens {
 public:
  // Keeps `token` under `kind` (once); returns the token of that kind dropped to make room for
  // it, if one was.
  std::optional<std::string> add(std::string_view kind, const std::string& token);
  bool contains(std::string_view token) const { return tokens_.contains(token); }
  // Every token kept, of every kind.
  std::set<std::string, std::less<>> all() const;
  // Every kind's tokens, oldest first.
  std::vector<std::string> inOrder() const;

 private:
  // Each token and its place in the order of issue, over every kind.
  std::map<std::string, std::uint64_t, std::less<>> tokens_;
  // Each kind's tokens, oldest first.
  std::map<std::string, std::deque<std::string>, std::less<>> kinds_;
  std::uint64_t issued_ = 0;
};

}  // namespace talvex::gateway::internal

#endif  // GATEWAY_INTERNAL_SESSIONS_H_
