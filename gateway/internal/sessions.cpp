/*
 * Estimates the heap bytes a nlohmann::json value holds by walking it and modelling glibc's block
 * sizes and libstdc++'s inline strings, and uses that estimate to cap each session.
 * SessionStore::run hands a token's session object to a call, creating an empty one if none
 * exists. If the result grows past kMaximumSessionBytes, it restores the copy taken before the
 * call and replies 413. IssuedTokens numbers each new token in issue order and keeps at most
 * kMaximumTokens of each kind, pushing out the oldest of that kind.
 */
#include "gateway/internal/sessions.h"

#include <algorithm>
#include <utility>

#include "gateway/routes/route_module.h"

namespace talvex::gateway::internal {

using nlohmann::json;

namespace {

// A block of `size` bytes from glibc's malloc: the size and its 8-byte header in steps of 16, 32 at
// least.
constexpr std::size_t heapBlock(std::size_t size) {
  // Adds the header and rounds up to 16: a request of 20 bytes gives (20+8+15)&~15 = 32, and one
  // of 40 gives 63&~15 = 48.
  return std::max<std::size_t>(32, (size + 8 + 15) & ~std::size_t{15});
}

// The buffer of a text past the 15 characters libstdc++ keeps inside the string itself.
std::size_t textBuffer(const std::string& text) { return text.capacity() > 15 ? heapBlock(text.capacity() + 1) : 0; }

// A member's node in the object's tree: its colour and three links (32 bytes), then the member.
constexpr std::size_t kMemberNode = 4 * sizeof(void*) + sizeof(json::object_t::value_type);

// The blocks a value owns, beyond its own 16 bytes.
std::size_t ownedBytes(const json& value) {
  switch (value.type()) {
    case json::value_t::object: {
      std::size_t bytes = heapBlock(sizeof(json::object_t));
      for (const auto& [key, member] : value.get_ref<const json::object_t&>()) {
        bytes += heapBlock(kMemberNode) + textBuffer(key) + ownedBytes(member);
      }
      return bytes;
    }
    case json::value_t::array: {
      const auto& entries = value.get_ref<const json::array_t&>();
      std::size_t bytes = heapBlock(sizeof(json::array_t));
      // Capacity is counted rather than size, because the vector's reserved slots are allocated
      // too.
      if (entries.capacity() > 0) bytes += heapBlock(entries.capacity() * sizeof(json));
      for (const json& entry : entries) bytes += ownedBytes(entry);
      return bytes;
    }
    case json::value_t::string:
      return heapBlock(sizeof(std::string)) + textBuffer(value.get_ref<const std::string&>());
    case json::value_t::binary: {
      const auto& bytes = value.get_binary();
      return heapBlock(sizeof(json::binary_t)) + (bytes.capacity() > 0 ? heapBlock(bytes.capacity()) : 0);
    }
    default:
      return 0;
  }
}

}  // namespace

// sizeof(json) accounts for the root value's own storage, which ownedBytes leaves out.
std::size_t jsonBytes(const json& value) { return sizeof(json) + ownedBytes(value); }

ScriptedReply SessionStore::run(std::string_view token, const Call& call) {
  auto session = sessions_.find(token);
  if (session == sessions_.end()) session = sessions_.emplace(std::string(token), json::object()).first;
  // The whole session is copied before the call, so a session that grows too large is restored
  // exactly as it was.
  json before = session->second;
  ScriptedReply reply = call(session->second);
  if (jsonBytes(session->second) > kMaximumSessionBytes) {
    session->second = std::move(before);
    reply = messageReply(413, "The session cannot keep that much");
  }
  // A session that ends up empty is erased, including one just created at 761 that the call never
  // filled.
  if (session->second.empty()) sessions_.erase(session);
  return reply;
}

void SessionStore::drop(std::string_view token) {
  if (auto session = sessions_.find(token); session != sessions_.end()) sessions_.erase(session);
}

std::optional<std::string> IssuedTokens::add(std::string_view kind, const std::string& token) {
  // A token already issued is refused: it is neither numbered nor added to a pool.
  if (!tokens_.emplace(token, issued_).second) return std::nullopt;
  ++issued_;
  auto pool = kinds_.find(kind);
  if (pool == kinds_.end()) pool = kinds_.emplace(std::string(kind), std::deque<std::string>()).first;
  pool->second.push_back(token);
  // Past the cap, the oldest token of this kind leaves both the pool and tokens_, and the caller
  // receives it.
  if (pool->second.size() <= kMaximumTokens) return std::nullopt;
  std::string dropped = std::move(pool->second.front());
  pool->second.pop_front();
  tokens_.erase(dropped);
  return dropped;
}

std::set<std::string, std::less<>> IssuedTokens::all() const {
  std::set<std::string, std::less<>> all;
  for (const auto& entry : tokens_) all.insert(all.end(), entry.first);
  return all;
}

std::vector<std::string> IssuedTokens::inOrder() const {
  std::vector<std::pair<std::uint64_t, const std::string*>> numbered;
  numbered.reserve(tokens_.size());
  for (const auto& [token, number] : tokens_) numbered.emplace_back(number, &token);
  // Each pair sorts by its issue number first; these numbers are unique, so the pointer never
  // decides the order.
  std::ranges::sort(numbered);
  std::vector<std::string> ordered;
  ordered.reserve(numbered.size());
  for (const auto& entry : numbered) ordered.push_back(*entry.second);
  return ordered;
}

}  // namespace talvex::gateway::internal
