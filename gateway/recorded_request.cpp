#include "gateway/recorded_request.h"

#include <strings.h>

#include <openssl/evp.h>

#include <nlohmann/json.hpp>

#include "gateway/internal/request_json.h"
#include "platform/foundation/base64.h"

namespace talvex::gateway {

std::optional<std::string> RecordedRequest::header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (key.size() == name.size() && strncasecmp(key.data(), name.data(), name.size()) == 0) return value;
  }
  return std::nullopt;
}

std::string RecordedRequest::toJsonLine() const {
  RecordedRequest copy = *this;
  // Replace invalid UTF-8 (a binary body) instead of throwing.
  return copy.lendToJsonLine().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

nlohmann::ordered_json RecordedRequest::lendToJsonLine() {
  using Json = nlohmann::ordered_json;
  Json line;
  line["method"] = method;
  line["path"] = path;
  line["route"] = route;
  line["query"] = query;
  Json fields = Json::object();
  for (const auto& [key, value] : headers) fields[key] = value;
  line["headers"] = std::move(fields);
  if (body.empty()) {
    line["body"] = nullptr;
  } else if (auto parsed = internal::parseRequestJson<Json>(body); !parsed.is_discarded()) {
    line["body"] = std::move(parsed);
  } else {
    line["body"] = std::move(body);
    body.clear();
  }
  line["bodyReadable"] = bodyReadable;
  line["port"] = port;
  line["secure"] = secure;
  line["status"] = status;
  if (imageDigest) line["imageDigest"] = *imageDigest;
  return line;
}

void RecordedRequest::takeBackFromJsonLine(nlohmann::ordered_json& line) {
  // Only a lent body leaves the request's empty and the line's a text (an empty body is null).
  auto it = line.find("body");
  if (body.empty() && it != line.end() && it->is_string()) body = std::move(it->get_ref<std::string&>());
}

std::size_t RecordedRequest::keptBytes() const {
  std::size_t bytes = method.size() + path.size() + route.size() + query.size() + body.size();
  for (const auto& [key, value] : headers) bytes += key.size() + value.size();
  if (imageDigest) bytes += imageDigest->size();
  if (bodyDigest) bytes += bodyDigest->size();
  return bytes;
}

std::string digestOf(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_sha256(), nullptr) != 1) return {};
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(size * 2);
  for (unsigned int i = 0; i < size; ++i) {
    text.push_back(kDigits[digest[i] >> 4]);
    text.push_back(kDigits[digest[i] & 0xf]);
  }
  return text;
}

std::optional<std::string> imageDigestOfBody(const nlohmann::json& body) {
  if (!body.is_object()) return std::nullopt;
  auto image = body.find("image");
  if (image == body.end() || !image->is_string()) return std::nullopt;
  auto bytes = platform::foundation::base64Decoded(image->get_ref<const std::string&>());
  if (!bytes || bytes->empty()) return std::nullopt;
  return digestOf(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

}  // namespace talvex::gateway
