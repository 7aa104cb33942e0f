// A request's body as the gateway takes it: read through the server library's content reader, which
// undoes the chunked framing and a Content-Encoding (gzip, deflate, br) as the bytes come, and held
// to the request limit while it is read, so that a body past the limit is never held whole.
// Counted is what the body holds once decoded: its bytes, or the contents of a form's parts; the
// stream below counts every byte as sent besides (recording_server.h), so a form, whose decoded
// bytes the library's form parser keeps out of sight (whatever follows its last part), is taken
// only as sent: a form with a Content-Encoding is refused unread.
//
// The body is held once: in one piece of its declared length, or, without one, in pieces joined
// once at the end; it holds the bytes it takes in the servers' count of bytes held at once.
//
// Thread contract: refusedUnread() and readRequestBody() run on the thread that serves the request,
// inside a route handler that was given the reader (refusedUnread() also in the handler of
// "Expect: 100-continue").
#ifndef GATEWAY_INTERNAL_REQUEST_BODY_H_
#define GATEWAY_INTERNAL_REQUEST_BODY_H_

#include <cstddef>
#include <expected>
#include <optional>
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
  // Longer than the limit (declared, as sent or once decoded), or a form of more than
  // kMaximumFormParts parts: the rest is not read. 413.
  tooLong,
  // A multipart form with a Content-Encoding. 415.
  encodedForm,
  // Holding it would pass the bound of the bytes held at once. 503.
  notHeld,
  // It came too slowly. 408.
  tooSlow,
  // Refused by the server library (a broken chunk or form, an unknown encoding), which has set the
  // reply's status.
  unreadable,
};

// Why the request's body is refused before any of it is read: a form with a Content-Encoding, a
// declared length past `maximumLength`, or one that the bytes held at once cannot take (the request
// then holds it until it ends). nullopt when it may be read.
std::optional<BodyError> refusedUnread(const httplib::Request& req, std::size_t maximumLength);

// Reads the body (after refusedUnread(), which it runs again).
std::expected<ReceivedBody, BodyError> readRequestBody(const httplib::Request& req,
                                                       const httplib::ContentReader& reader, std::size_t maximumLength);

}  // namespace talvex::gateway::internal

#endif  // GATEWAY_INTERNAL_REQUEST_BODY_H_
