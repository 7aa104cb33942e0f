// One request as the gateway received it.
#ifndef GATEWAY_RECORDED_REQUEST_H_
#define GATEWAY_RECORDED_REQUEST_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace talvex::gateway {

// What the gateway keeps of past requests (Gateway::requests()), so that one left running for days
// stays small: the last kMaximumKeptRequests requests, holding kMaximumKeptBytes of text
// (RecordedRequest::keptBytes()) at most together; the oldest go first. A body longer than
// kMaximumKeptBodyLength is kept as its length and digest only (bodyLength, bodyDigest). The record
// file (GatewayOptions::recordFile) has every request with its body whole.
inline constexpr std::size_t kMaximumKeptRequests = 1000;
inline constexpr std::size_t kMaximumKeptBodyLength = 256u << 10;
inline constexpr std::size_t kMaximumKeptBytes = 8u << 20;

struct RecordedRequest {
  std::string method;
  // The full path as sent (decoded), e.g. "/SecureOnBoarding/api/v1/Auth/LogPayload".
  std::string path;
  // The path below the port's base path, e.g. "/Auth/LogPayload"; the full path when none matched.
  std::string route;
  // The raw query text without "?", empty when there is none.
  std::string query;
  // Header fields in the order received.
  std::vector<std::pair<std::string, std::string>> headers;
  // The body in plain form: the decrypted JSON text on the encrypted port, the fields of a multipart
  // form as a JSON object text, otherwise the body as received. Empty once the gateway keeps the
  // request when it is longer than kMaximumKeptBodyLength (see bodyDigest).
  std::string body;
  // The length of the body in plain form, kept or not; set when the gateway keeps the request.
  std::size_t bodyLength = 0;
  // The digest (digestOf) of the body in plain form when the gateway keeps it no longer; absent
  // while `body` holds it.
  std::optional<std::string> bodyDigest;
  // False when an encrypted body could not be opened (the body then holds what was received).
  bool bodyReadable = true;
  int port = 0;
  bool secure = false;
  // The status the gateway answered with; 0 for a dropped connection.
  int status = 0;
  // The digest (digestOf) of the uploaded picture: the bytes of the body's "image" field, a Base64
  // text, when the body is a JSON object with one that decodes; otherwise absent.
  std::optional<std::string> imageDigest;

  // The first header value of that name, compared without regard to case.
  std::optional<std::string> header(std::string_view name) const;
  // One JSON object on one line, every byte of the body kept: "method", "path", "route", "query",
  // "headers" (an object, a repeated name's last value), then the body: null when empty; its JSON
  // value when the value keeps what was sent; else, after "bodyEncoding":"text", a JSON text of its
  // UTF-8, or after "bodyEncoding":"base64", its Base64 (internal/record_file.h says which);
  // then "bodyReadable", "port", "secure", "status" and "imageDigest" when set. E.g.
  //   {"method":"POST",…,"headers":{…},"bodyEncoding":"base64","body":"AAEC","bodyReadable":true,…}
  std::string toJsonLine() const;
  // That line around the body's members: the text before them (`{"method":…,"headers":{…},`) and
  // after them (`,"bodyReadable":…}`), for a writer that makes the body's value as it writes it.
  std::pair<std::string, std::string> jsonLineAroundBody() const;
  // The bytes of text the request holds (method, path, route, query, header fields, body, digests).
  std::size_t keptBytes() const;
};

// The SHA-256 digest of `bytes` as 64 lower-case hexadecimal digits.
std::string digestOf(std::string_view bytes);

// The digest of the picture in a recorded body, read as JSON (see RecordedRequest::imageDigest).
std::optional<std::string> imageDigestOfBody(const nlohmann::json& body);

}  // namespace talvex::gateway

#endif  // GATEWAY_RECORDED_REQUEST_H_
