// The description of one call to the onboarding gateway. Each feature has one request type with
// one case per server operation; every such type implements this interface, and
// makeURLRequest (url_request_builder.h) turns a description and the session token into an HTTP
// request.
//
// Thread contract: descriptions are immutable values; every member may be called on any thread.
#ifndef TALVEXFRAMEWORK_NETWORKING_REQUEST_REQUEST_PROTOCOL_H_
#define TALVEXFRAMEWORK_NETWORKING_REQUEST_REQUEST_PROTOCOL_H_

#include <concepts>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "TalvexFramework/networking/request/encodable.h"
#include "TalvexFramework/networking/request/parameter_value.h"

namespace talvex {

// The body source of a request: none, a body map, or an encodable value.
using RequestParameters = std::variant<std::monostate, Parameters, std::shared_ptr<const Encodable>>;

using HTTPHeaders = std::map<std::string, std::string>;
// A query entry without a value is sent as the bare name.
using QueryItems = std::map<std::string, std::optional<std::string>>;

class RequestProtocol {
 public:
  virtual ~RequestProtocol() = default;

  // The operation's path below the base path; begins with "/".
  virtual std::string path() const = 0;
  // "POST" when true, else "GET".
  virtual bool isPost() const = 0;
  // Extra header fields. No request type of the framework sets any.
  virtual HTTPHeaders headers() const { return {}; }
  // The body source, read by the body adapters.
  virtual RequestParameters parameters() const = 0;
  virtual QueryItems queryItems() const { return {}; }
  // Whether the request carries the "Authorization" header.
  virtual bool needsAuthorization() const { return true; }
  // The body is the encodable value of parameters(); it wins over isMultipart().
  virtual bool isEncodable() const { return false; }
  // The body is a multipart form of the text map in parameters().
  virtual bool isMultipart() const { return false; }
};

// Request-model records give their body as a map; they stay plain aggregates.
template <typename T>
concept RequestModel = requires(const T& record) {
  { record.parameters() } -> std::same_as<Parameters>;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_NETWORKING_REQUEST_REQUEST_PROTOCOL_H_
