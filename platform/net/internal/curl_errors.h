// How a failed curl transfer reads as a URLError code.
#ifndef PLATFORM_NET_INTERNAL_CURL_ERRORS_H_
#define PLATFORM_NET_INTERNAL_CURL_ERRORS_H_

#include <curl/curl.h>

#include "platform/net/url_error.h"

namespace platform::net::internal {

// `osErrno` is the transfer's CURLINFO_OS_ERRNO (0 when unknown).
URLError::Code urlErrorCodeFor(CURLcode result, long osErrno);

}  // namespace platform::net::internal

#endif  // PLATFORM_NET_INTERNAL_CURL_ERRORS_H_
