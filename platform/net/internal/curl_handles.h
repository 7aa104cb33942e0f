// Owning wrappers for libcurl's handles, and the once-per-process library set-up.
// Internal to platform/net: the public headers never include curl.
#ifndef PLATFORM_NET_INTERNAL_CURL_HANDLES_H_
#define PLATFORM_NET_INTERNAL_CURL_HANDLES_H_

#include <memory>
#include <optional>
#include <string>

#include <curl/curl.h>

namespace platform::net::internal {

struct EasyDeleter {
  void operator()(CURL* h) const { curl_easy_cleanup(h); }
};
struct MultiDeleter {
  void operator()(CURLM* h) const { curl_multi_cleanup(h); }
};
struct UrlDeleter {
  void operator()(CURLU* h) const { curl_url_cleanup(h); }
};
struct SlistDeleter {
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
struct CurlFreeDeleter {
  void operator()(char* p) const { curl_free(p); }
};

using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;
using MultiHandle = std::unique_ptr<CURLM, MultiDeleter>;
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;
using SlistHandle = std::unique_ptr<curl_slist, SlistDeleter>;
using CurlString = std::unique_ptr<char, CurlFreeDeleter>;

// Runs curl_global_init once per process, before the first handle is made; safe to call from
// any thread at once. The library is never torn down: sessions may outlive main().
void ensureCurlInitialized();

// Makes a handle after ensureCurlInitialized(). The results are null only when curl is out of memory.
EasyHandle makeEasyHandle();
MultiHandle makeMultiHandle();
UrlHandle makeUrlHandle();

// Reads one part of a parsed URL, or nullopt when the URL does not have it.
std::optional<std::string> urlPart(CURLU* url, CURLUPart part, unsigned int flags = 0);

}  // namespace platform::net::internal

#endif  // PLATFORM_NET_INTERNAL_CURL_HANDLES_H_
