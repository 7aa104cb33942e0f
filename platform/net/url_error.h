// Stand-in for Foundation's URLError: why a URL session task failed, with the codes of
// "NSURLErrorDomain". Only the codes that this session produces are listed.
//
// Immutable; travels as platform::ErrorPtr and is found again with dynamic_cast.
#ifndef PLATFORM_NET_URL_ERROR_H_
#define PLATFORM_NET_URL_ERROR_H_

#include <string>

#include "platform/foundation/error.h"

namespace platform::net {

class URLError : public Error {
 public:
  enum class Code : long {
    unknown = -1,
    cancelled = -999,
    badURL = -1000,
    timedOut = -1001,
    unsupportedURL = -1002,
    cannotFindHost = -1003,
    cannotConnectToHost = -1004,
    networkConnectionLost = -1005,
    notConnectedToInternet = -1009,
    badServerResponse = -1011,
    dataLengthExceedsMaximum = -1103,
    secureConnectionFailed = -1200,
    serverCertificateUntrusted = -1202,
    cannotCreateFile = -3000,
    cannotWriteToFile = -3003,
  };

  static constexpr const char* kErrorDomain = "NSURLErrorDomain";

  // `detail` is the transport's own account of the failure, kept for logs; may be empty.
  explicit URLError(Code code, std::string detail = {}) : code_(code), detail_(std::move(detail)) {}

  Code code() const { return code_; }
  long rawCode() const { return static_cast<long>(code_); }
  const std::string& detail() const { return detail_; }

  // The short text that explains the code, e.g. "The request timed out.".
  std::string localizedDescription() const;
  // "Error Domain=NSURLErrorDomain Code=-1001 \"The request timed out.\"".
  std::string description() const override;

 private:
  Code code_;
  std::string detail_;
};

}  // namespace platform::net

#endif  // PLATFORM_NET_URL_ERROR_H_
