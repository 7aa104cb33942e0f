// One request as the gateway received it.
#ifndef GATEWAY_RECORDED_REQUEST_H_
#define GATEWAY_RECORDED_REQUEST_H_

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace talvex::gateway {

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
  // form as a JSON object text, otherwise the body as received.
  std::string body;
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
  // One JSON object on one line; the body is embedded as JSON when it parses, else as a text.
  std::string toJsonLine() const;
};

// The SHA-256 digest of `bytes` as 64 lower-case hexadecimal digits.
std::string digestOf(std::string_view bytes);

// The digest of the picture in a recorded body, read as JSON (see RecordedRequest::imageDigest).
std::optional<std::string> imageDigestOfBody(const nlohmann::json& body);

}  // namespace talvex::gateway

#endif  // GATEWAY_RECORDED_REQUEST_H_
