/*
 * Turns a curl transfer's result code into the closest URLError code through one switch. Only a
 * failed connect also looks at the OS errno.
 */
#include "platform/net/internal/curl_errors.h"

#include <cerrno>

namespace platform::net::internal {

URLError::Code urlErrorCodeFor(CURLcode result, long osErrno) {
  using Code = URLError::Code;
  switch (result) {
    case CURLE_OPERATION_TIMEDOUT:
      return Code::timedOut;
    case CURLE_URL_MALFORMAT:
      return Code::badURL;
    case CURLE_UNSUPPORTED_PROTOCOL:
      return Code::unsupportedURL;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return Code::cannotFindHost;
    case CURLE_COULDNT_CONNECT:
      // ENETUNREACH or ENETDOWN means the machine has no route or interface, which reads as
      // offline. Any other errno, including 0, reads as the host refusing or not answering.
      return osErrno == ENETUNREACH || osErrno == ENETDOWN ? Code::notConnectedToInternet : Code::cannotConnectToHost;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    // A body cut short counts as a lost connection, the same as a failed send or receive.
    case CURLE_PARTIAL_FILE:
    case CURLE_GOT_NOTHING:
      return Code::networkConnectionLost;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_BAD_CONTENT_ENCODING:
      return Code::badServerResponse;
    case CURLE_PEER_FAILED_VERIFICATION:
      return Code::serverCertificateUntrusted;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_USE_SSL_FAILED:
      return Code::secureConnectionFailed;
    // curl returns this code when a transfer callback asks it to abort, which is how a cancelled
    // transfer shows up here.
    case CURLE_ABORTED_BY_CALLBACK:
      return Code::cancelled;
    default:
      // Any code not listed here, including CURLE_OK, maps to unknown.
      return Code::unknown;
  }
}

}  // namespace platform::net::internal
