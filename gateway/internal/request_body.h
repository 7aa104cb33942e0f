// Whether a request is admitted, and its body as the gateway takes it.
//
// Every request is admitted or refused by refusedUnread() once its head is read, before any byte of
// its body is: a request that no route handler would read through the counted reader (a method the
// gateway has no handler for, a body sent with a method that takes none) is refused there, so that
// the server library never reads or inflates a body on its own.
//
// A body is read through the server library's content reader, which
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
  // A method the gateway has no handler for. 405.
  unservedMethod,
  // A body sent with a method that takes none (GET, HEAD). 400.
  bodyNotTaken,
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

// The methods the gateway serves; GET and HEAD take no body.
inline constexpr const char* kServedMethods = "GET, HEAD, POST, PUT, PATCH, DELETE";

// Why the request is refused before any of its body is read: a method the gateway does not serve,
// a body with a method that takes none, a form with a Content-Encoding, or a declared length past
// `maximumLength`. nullopt when it may be read. A declared length is not held up front: the
// request holds its bytes as they arrive.
std::optional<BodyError> refusedUnread(const httplib::Request& req, std::size_t maximumLength);

// Reads the body of a request refusedUnread() admitted.
std::expected<ReceivedBody, BodyError> readRequestBody(const httplib::Request& req,
                                                       const httplib::ContentReader& reader, std::size_t maximumLength);

}  // namespace talvex::gateway::internal

#endif  // GATEWAY_INTERNAL_REQUEST_BODY_H_
