// What a request holds of the bytes held at once besides its body, from its admission until its
// record line is written: one function for every kind of request, which the server's loop asks once
// the body is read (Gateway's extraBytes hook) and which Gateway::start() asks for the longest
// request, to refuse bytes held at once that could never serve it.
//
//   const std::size_t extra = heldBesidesBody(BodyReading::envelope, body.size(), true);
//
// Thread contract: pure functions, safe from any thread.
#ifndef GATEWAY_INTERNAL_REQUEST_COST_H_
#define GATEWAY_INTERNAL_REQUEST_COST_H_

#include <cstddef>

#include "gateway/internal/http_server.h"

namespace talvex::gateway::internal {

// How a request's body is read when it is served.
enum class BodyReading {
  // Not at all: there is none, or its route or token refuses the request.
  none,
  // As JSON (the plain port).
  json,
  // As an envelope, opened, and its plain text as JSON (the encrypted ports).
  envelope,
  // As a form's parts, its fields kept as JSON text (the plain port).
  form,
  // As a form's parts whose "Data" part is an envelope's text, opened and read as JSON, or whose
  // fields are kept as JSON text (the encrypted ports).
  secureForm,
};

// What a form's fields take as JSON text: each kept byte as "\u0001" at most, and the names.
std::size_t fieldsTextBound(std::size_t bodyLength);

// What a request's head takes from its admission until its record line is written (or its reply
// made): its method, target (as path, route and query) and header fields, each text with its
// allocation. The server holds it for every request it admits.
std::size_t headBytes(const ServedRequest& request);
// The same for the longest head the server reads.
std::size_t longestHeadBytes();

// What reading a body of `bodyLength` bytes as `reading` takes at its peak besides the body and the
// head, and, when the gateway records, writing its record line (done after the reading).
std::size_t heldBesidesBody(BodyReading reading, std::size_t bodyLength, bool recording);

// What a request with a body of `requestLength` bytes holds in all at the most, of any kind, its head
// included.
std::size_t heldByLongestRequest(std::size_t requestLength, bool recording);

}  // namespace talvex::gateway::internal

#endif  // GATEWAY_INTERNAL_REQUEST_COST_H_
