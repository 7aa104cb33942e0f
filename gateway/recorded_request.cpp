#include "gateway/recorded_request.h"

#include <memory>

#include <openssl/evp.h>

#include <nlohmann/json.hpp>

#include "gateway/internal/header_text.h"
#include "gateway/internal/record_file.h"
#include "gateway/internal/request_json.h"
#include "platform/foundation/base64.h"

namespace talvex::gateway {

std::optional<std::string> RecordedRequest::header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (internal::sameWord(key, name)) return value;
  }
  return std::nullopt;
}

namespace {

using Json = nlohmann::ordered_json;

// The members of a request's line before its body, and after it.
Json membersBeforeBody(const RecordedRequest& request) {
  Json members;
  members["method"] = request.method;
  members["path"] = request.path;
  members["route"] = request.route;
  members["query"] = request.query;
  Json fields = Json::object();
  for (const auto& [key, value] : request.headers) fields[key] = value;
  members["headers"] = std::move(fields);
  return members;
}

Json membersAfterBody(const RecordedRequest& request) {
  Json members;
  members["bodyReadable"] = request.bodyReadable;
  members["port"] = request.port;
  members["secure"] = request.secure;
  members["status"] = request.status;
  if (request.imageDigest) members["imageDigest"] = *request.imageDigest;
  return members;
}

std::string dumped(const Json& value) {
  // Replace invalid UTF-8 (in a header field) instead of throwing.
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

std::string RecordedRequest::toJsonLine() const {
  Json line = membersBeforeBody(*this);
  const internal::BodyForm form = internal::bodyFormOf(body);
  if (const std::string_view encoding = internal::bodyEncodingOf(form); !encoding.empty()) {
    line["bodyEncoding"] = encoding;
  }
  switch (form) {
    case internal::BodyForm::none:
      line["body"] = nullptr;
      break;
    case internal::BodyForm::json:
      line["body"] = internal::parseRequestJson<Json>(body);
      break;
    case internal::BodyForm::text:
      line["body"] = body;
      break;
    case internal::BodyForm::base64:
      line["body"] = platform::foundation::base64Encoded(body);
      break;
  }
  line.update(membersAfterBody(*this));
  return dumped(line);
}

std::pair<std::string, std::string> RecordedRequest::jsonLineAroundBody() const {
  // Both have members, so each is "{", its members and "}".
  std::string before = dumped(membersBeforeBody(*this));
  before.back() = ',';
  std::string after = dumped(membersAfterBody(*this));
  after.front() = ',';
  return {std::move(before), std::move(after)};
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
  std::string_view text = image->get_ref<const std::string&>();
  // The text is decoded and hashed a piece at a time, so that a picture of any size costs a piece's
  // bytes. Each piece is whole groups of four characters, decoded by the same rules as the whole
  // text; padding may end only the last one, so a piece before it that ends in "=" refuses the
  // text. There is a digest only when every piece decodes.
  constexpr std::size_t kPieceLength = 4096;
  if (text.empty() || text.size() % 4 != 0) return std::nullopt;
  const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1) return std::nullopt;
  while (!text.empty()) {
    const std::string_view piece = text.substr(0, kPieceLength);
    text.remove_prefix(piece.size());
    if (!text.empty() && piece.back() == '=') return std::nullopt;
    const auto bytes = platform::foundation::base64Decoded(piece);
    if (!bytes || EVP_DigestUpdate(context.get(), bytes->data(), bytes->size()) != 1) return std::nullopt;
  }
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_DigestFinal_ex(context.get(), digest, &size) != 1) return std::nullopt;
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(size * 2);
  for (unsigned int i = 0; i < size; ++i) {
    hex.push_back(kDigits[digest[i] >> 4]);
    hex.push_back(kDigits[digest[i] & 0xf]);
  }
  return hex;
}

}  // namespace talvex::gateway
