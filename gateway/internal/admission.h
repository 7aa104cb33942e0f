// Whether the gateway reads a request whose head has been parsed, decided from the head alone: its
// method, the framing of its body (Content-Length, Transfer-Encoding), its Content-Encoding, its
// declared length, its version, its Connection and Expect fields. A pure function, so that any head
// can be put to it on its own:
//
//   http::request_parser<http::empty_body> parser;
//   parser.put(asio::buffer(head), ec);  // "POST /x HTTP/1.0\r\nContent-Length: 2\r\n\r\n"
//   const Admission a = admitHead(parser.get(), 128u << 20);
//   // a.refusal == 0, a.hasBody, a.contentLength == 2, !a.keepAlive, !a.expectsContinue
//
// A refused request is answered with `refusal` and its connection closed, its body unread.
//
// Thread contract: none; it reads only its arguments.
#ifndef GATEWAY_INTERNAL_ADMISSION_H_
#define GATEWAY_INTERNAL_ADMISSION_H_

#include <cstddef>
#include <cstdint>
#include <optional>

#include <boost/beast/http/message.hpp>

#include "gateway/internal/content_decoding.h"

namespace talvex::gateway::internal {

struct Admission {
  // 0 when the request is admitted; otherwise the status it is refused with: 405 a method the
  // gateway does not serve; 400 a framing that leaves the body's end unknown (a length and chunks, a
  // length that is no number, two lengths that differ, a Transfer-Encoding that does not end in
  // chunked or names it twice, any Transfer-Encoding in HTTP/1.0) or a GET or HEAD with a body; 501
  // transfer codings before chunked, which the gateway does not undo; 415 a Content-Encoding the
  // gateway does not decode, a list of more than one, or any on a form; 413 a declared length past
  // the maximum. Fields that may come more than once (Transfer-Encoding, Content-Encoding,
  // Connection) are taken as one list.
  int refusal = 0;
  // How the body is decoded.
  ContentCoding coding = ContentCoding::identity;
  // Whether a body follows the head: chunks, or a length above 0.
  bool hasBody = false;
  bool chunked = false;
  std::optional<std::uint64_t> contentLength;
  // Whether the connection may stay after the reply, as the request's version and Connection say:
  // never with "close"; else always in HTTP/1.1, only with "keep-alive" in HTTP/1.0. The server
  // keeps the connection by this, not by the parser's reading of the head.
  bool keepAlive = false;
  // An HTTP/1.1 request with a body that asks to be told to send it (Expect: 100-continue).
  bool expectsContinue = false;

  bool admitted() const { return refusal == 0; }
};

Admission admitHead(const boost::beast::http::request_header<>& head, std::size_t maximumRequestLength);

}  // namespace talvex::gateway::internal

#endif  // GATEWAY_INTERNAL_ADMISSION_H_
