// Writes a built request's body and content headers from the description's body source:
// plain JSON or a multipart form in the local environment (PlainRequestAdapter), the same
// content encrypted in staging and production (EncryptedRequestAdapter).
//
// The path, the same in both adapters: no body source, no body (whatever the flags say); else
// isEncodable picks the encodable value; else isMultipart picks the form of a text map; else the
// body map as one JSON object. A result of nullopt means the body cannot be made, and the request
// must not be sent.
//
// Thread contract: adapters are immutable and safe from any thread at once.
#ifndef TALVEXFRAMEWORK_NETWORKING_ADAPTERS_REQUEST_ADAPTER_H_
#define TALVEXFRAMEWORK_NETWORKING_ADAPTERS_REQUEST_ADAPTER_H_

#include <functional>
#include <optional>
#include <string>

#include "TalvexFramework/networking/request/request_protocol.h"
#include "platform/net/url_request.h"

namespace talvex {

class RequestAdapter {
 public:
  virtual ~RequestAdapter() = default;
  // The request with its body and content headers; every other property stays as built.
  virtual std::optional<platform::net::URLRequest> adapt(platform::net::URLRequest request,
                                                         const RequestParameters& parameters, bool isMultipart,
                                                         bool isEncodable) const = 0;
};

// Makes the boundary of a multipart body: "Boundary-" and a new UUID per request by default.
using BoundaryMaker = std::function<std::string()>;
std::string makeMultipartBoundary();

// Local environment. The JSON paths write "Content-Type: application/json" and the compact JSON
// text. The form path writes one part per text field and a file part "record" (file name
// "livenses.mp4", type "video/mp4") for a "record" value that is a file URL of an existing
// regular file (an unreadable one is left out), and the body length under "Content-Lenght".
class PlainRequestAdapter final : public RequestAdapter {
 public:
  explicit PlainRequestAdapter(BoundaryMaker makeBoundary = makeMultipartBoundary)
      : makeBoundary_(std::move(makeBoundary)) {}
  std::optional<platform::net::URLRequest> adapt(platform::net::URLRequest request, const RequestParameters& parameters,
                                                 bool isMultipart, bool isEncodable) const override;

 private:
  BoundaryMaker makeBoundary_;
};

// Staging and production. The JSON paths write {"data": Base64 cipher text of the JSON text}.
// The form path writes the "record" video part alone when it is readable, else one part "Data"
// holding the cipher text of all fields as a JSON object. A body that cannot be encrypted gives
// nullopt.
class EncryptedRequestAdapter final : public RequestAdapter {
 public:
  explicit EncryptedRequestAdapter(BoundaryMaker makeBoundary = makeMultipartBoundary)
      : makeBoundary_(std::move(makeBoundary)) {}
  std::optional<platform::net::URLRequest> adapt(platform::net::URLRequest request, const RequestParameters& parameters,
                                                 bool isMultipart, bool isEncodable) const override;

 private:
  BoundaryMaker makeBoundary_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_NETWORKING_ADAPTERS_REQUEST_ADAPTER_H_
