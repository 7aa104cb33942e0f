#include "platform/net/url_components.h"

#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/net/internal/curl_handles.h"

namespace platform::net {
namespace {

// Percent-encodes everything but the unreserved characters, so "&", "=", "+" and "#" in a name
// or a value stay inside it.
std::optional<std::string> escapeQueryComponent(const std::string& text) {
  if (text.empty()) return std::string();
  internal::CurlString escaped(curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())));
  if (!escaped) return std::nullopt;
  return std::string(escaped.get());
}

// The parts as one text, each after its length, so that no two sets of parts share a key.
std::string cacheKey(const URLComponents& c) {
  std::string key;
  auto add = [&key](std::string_view part) {
    key += std::to_string(part.size());
    key += ':';
    key += part;
  };
  add(c.scheme.value_or(""));
  add(c.host.value_or(""));
  add(c.port ? std::to_string(*c.port) : std::string("-"));
  add(c.path);
  if (c.queryItems) {
    for (const auto& item : *c.queryItems) {
      add(item.name);
      add(item.value ? "=" + *item.value : std::string("-"));
    }
  }
  return key;
}

// Building a URL goes through curl's parser twice; the same parts always make the same URL, so
// the process keeps the latest few it built. One cache for all threads, reached from a global:
// what a session's worker thread built stays reachable, never held only by that thread's
// thread-local storage while the thread lives on to the end of the process.
constexpr std::size_t kRememberedURLs = 32;

struct BuiltURLs {
  std::mutex mutex;
  std::unordered_map<std::string, URL> byKey;
};

BuiltURLs& builtURLs() {
  static auto* const cache = new BuiltURLs();  // never destroyed: worker threads build URLs until the end
  return *cache;
}

std::optional<URL> build(const URLComponents& c);

}  // namespace

std::optional<URL> URLComponents::url() const {
  BuiltURLs& built = builtURLs();
  std::string key = cacheKey(*this);
  {
    std::lock_guard lock(built.mutex);
    if (auto it = built.byKey.find(key); it != built.byKey.end()) return it->second;
  }
  std::optional<URL> made = build(*this);  // outside the lock: curl's parser is the slow part
  if (!made) return made;                  // parts that form no URL are rare; they are not remembered
  std::lock_guard lock(built.mutex);
  if (built.byKey.size() >= kRememberedURLs) built.byKey.clear();
  built.byKey.emplace(std::move(key), *made);
  return made;
}

namespace {

std::optional<URL> build(const URLComponents& c) {
  const auto& scheme = c.scheme;
  const auto& host = c.host;
  const auto& port = c.port;
  const auto& path = c.path;
  const auto& queryItems = c.queryItems;
  if (!scheme || scheme->empty() || !host || host->empty()) return std::nullopt;
  if (!path.empty() && path.front() != '/') return std::nullopt;
  if (port && (*port < 1 || *port > 65535)) return std::nullopt;

  auto handle = internal::makeUrlHandle();
  if (!handle) return std::nullopt;
  CURLU* h = handle.get();
  if (curl_url_set(h, CURLUPART_SCHEME, scheme->c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) return std::nullopt;
  if (curl_url_set(h, CURLUPART_HOST, host->c_str(), 0) != CURLUE_OK) return std::nullopt;
  if (port && curl_url_set(h, CURLUPART_PORT, std::to_string(*port).c_str(), 0) != CURLUE_OK) return std::nullopt;
  if (!path.empty() && curl_url_set(h, CURLUPART_PATH, path.c_str(), CURLU_URLENCODE) != CURLUE_OK) {
    return std::nullopt;
  }
  if (queryItems && !queryItems->empty()) {
    std::string query;
    for (const auto& item : *queryItems) {
      auto name = escapeQueryComponent(item.name);
      if (!name) return std::nullopt;
      if (!query.empty()) query += '&';
      query += *name;
      if (item.value) {
        auto value = escapeQueryComponent(*item.value);
        if (!value) return std::nullopt;
        query += '=';
        query += *value;
      }
    }
    if (curl_url_set(h, CURLUPART_QUERY, query.c_str(), 0) != CURLUE_OK) return std::nullopt;
  }
  auto text = internal::urlPart(h, CURLUPART_URL);
  if (!text) return std::nullopt;
  return URL::fromString(*text);
}

}  // namespace

}  // namespace platform::net
