/*
 * Makes libcurl handles that own what they point to, and makes sure curl_global_init has run
 * first. urlPart copies a URL part into a std::string and frees curl's copy.
 */
#include "platform/net/internal/curl_handles.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>

namespace platform::net::internal {

void ensureCurlInitialized() {
  static std::once_flag once;
  // Concurrent first callers wait until the set-up is done. A failed global set-up aborts, because
  // no handle could work afterwards.
  std::call_once(once, [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      std::fputs("platform/net: curl_global_init failed\n", stderr);
      std::abort();
    }
  });
}

EasyHandle makeEasyHandle() {
  ensureCurlInitialized();
  return EasyHandle(curl_easy_init());
}

MultiHandle makeMultiHandle() {
  ensureCurlInitialized();
  return MultiHandle(curl_multi_init());
}

UrlHandle makeUrlHandle() {
  ensureCurlInitialized();
  return UrlHandle(curl_url());
}

std::optional<std::string> urlPart(CURLU* url, CURLUPart part, unsigned int flags) {
  char* raw = nullptr;
  if (curl_url_get(url, part, &raw, flags) != CURLUE_OK || raw == nullptr) return std::nullopt;
  // Owning the string means curl_free runs even if building the std::string throws.
  CurlString owned(raw);
  return std::string(owned.get());
}

}  // namespace platform::net::internal
