// A request's body as the gateway takes it: read through the server library's content reader, which
// undoes the chunked framing and a Content-Encoding (gzip, deflate, br) as the bytes come, and held
// to the request limit while it is read, so that a body past the limit is never held whole.
// Counted is what the body holds once decoded: its bytes, or the contents of a form's parts.
//
// Thread contract: readRequestBody() runs on the thread that serves the request, inside a route
// handler that was given the reader.
#ifndef GATEWAY_INTERNAL_REQUEST_BODY_H_
#define GATEWAY_INTERNAL_REQUEST_BODY_H_

#include <cstddef>
#include <expected>
#include <string>

#include <httplib.h>

namespace talvex::gateway::internal {

// The parts a form may have; the framework's forms have a handful.
inline constexpr std::size_t kMaximumFormParts = 100;

struct ReceivedBody {
  // The body of a request that is no multipart form.
  std::string text;
  // The parts of a multipart form.
  httplib::MultipartFormDataMap files;
};

enum class BodyError {
  // Longer than the limit once decoded, or a form of more than kMaximumFormParts parts: the rest is
  // not read.
  tooLong,
  // Refused by the server library (a broken chunk or form, an unknown encoding, a declared length
  // past its maximum), which has set the reply's status.
  unreadable,
};

std::expected<ReceivedBody, BodyError> readRequestBody(const httplib::Request& req,
                                                       const httplib::ContentReader& reader, std::size_t maximumLength);

}  // namespace talvex::gateway::internal

#endif  // GATEWAY_INTERNAL_REQUEST_BODY_H_
