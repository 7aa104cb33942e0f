#include "TalvexFramework/networking/adapters/request_adapter.h"

#include <algorithm>
#include <iterator>

#include <nlohmann/json.hpp>

#include "TalvexFramework/networking/adapters/multipart_body.h"
#include "TalvexFramework/networking/cipher/encryption_helper.h"
#include "TalvexFramework/networking/request/internal/parameter_value_json.h"
#include "platform/foundation/uuid.h"

namespace talvex {

namespace {

using platform::net::URLRequest;

constexpr const char* kContentType = "Content-Type";
constexpr const char* kJSONContentType = "application/json";

std::vector<std::uint8_t> bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

// The body {"data":"<Base64 cipher text of text>"}, written in one pass; nullopt when the cipher
// cannot run. Base64 text needs no JSON escaping: this is the encoder's output byte for byte,
// without a second pass over a body that may hold a whole image.
std::optional<std::vector<std::uint8_t>> encryptedEnvelope(std::string_view text) {
  constexpr std::string_view kOpening = R"({"data":")";
  constexpr std::string_view kClosing = R"("})";
  std::vector<std::uint8_t> body;
  body.reserve(kOpening.size() + 4 * ((text.size() + 16) / 3 + 1) + kClosing.size());
  // Copied through a back inserter: GCC 12 reports a false -Wstringop-overflow for vector::insert here.
  std::ranges::copy(kOpening, std::back_inserter(body));
  if (!EncryptionHelper::appendEncrypted(text, body)) return std::nullopt;
  std::ranges::copy(kClosing, std::back_inserter(body));
  return body;
}

void setMultipartContentType(URLRequest& request, std::string_view boundary) {
  request.setValue("multipart/form-data; boundary=" + std::string(boundary), kContentType);
}

// The JSON branch that both adapters share: the body source's JSON text (the encodable value, or
// the body map) becomes the body through `encode` (as it stands, or in the encrypted envelope).
// The request goes out unchanged when the encodable path has no encodable value; nullopt when the
// text or its encoding cannot be made, so no body goes out in another form than asked.
template <class Encode>
std::optional<URLRequest> withJSONBody(URLRequest request, const RequestParameters& parameters, bool isEncodable,
                                       Encode encode) {
  std::optional<std::string> text;
  if (isEncodable) {
    const auto* encodable = std::get_if<std::shared_ptr<const Encodable>>(&parameters);
    if (encodable == nullptr || *encodable == nullptr) return request;
    text = (*encodable)->encodedJSON();
  } else if (const auto* map = std::get_if<Parameters>(&parameters)) {
    text = serializeParameters(*map);
  }  // else an encodable value is no body map
  if (!text) return std::nullopt;
  std::optional<std::vector<std::uint8_t>> body = encode(*text);
  if (!body) return std::nullopt;
  request.setValue(kJSONContentType, kContentType);
  request.httpBody = std::move(body);
  return request;
}

// The text fields of a form; nullopt when a value is not a text.
std::optional<std::map<std::string, std::string>> textFields(const RequestParameters& parameters) {
  const auto* map = std::get_if<Parameters>(&parameters);
  if (map == nullptr) return std::nullopt;
  std::map<std::string, std::string> fields;
  for (const auto& [key, value] : *map) {
    const std::string* text = value.text();
    if (text == nullptr) return std::nullopt;
    fields.emplace(key, *text);
  }
  return fields;
}

}  // namespace

std::string makeMultipartBoundary() { return "Boundary-" + platform::foundation::UUID().uuidString(); }

std::optional<URLRequest> PlainRequestAdapter::adapt(URLRequest request, const RequestParameters& parameters,
                                                     bool isMultipart, bool isEncodable) const {
  if (std::holds_alternative<std::monostate>(parameters)) return request;
  if (isEncodable || !isMultipart) {
    return withJSONBody(std::move(request), parameters, isEncodable,
                        [](std::string_view text) { return std::optional(bytesOf(text)); });
  }

  std::optional<std::map<std::string, std::string>> fields = textFields(parameters);
  if (!fields) return std::nullopt;
  std::string boundary = makeBoundary_();
  setMultipartContentType(request, boundary);
  std::string body;
  for (const auto& [key, value] : *fields) {
    if (key == internal::kRecordKey) {
      std::optional<platform::foundation::Data> video = internal::readRecordFile(value);
      if (!video) continue;
      internal::appendOpeningLine(body, boundary);
      internal::appendVideoPart(body, *video);
    } else {
      internal::appendOpeningLine(body, boundary);
      internal::appendTextPart(body, key, value);
    }
  }
  internal::appendClosingLine(body, boundary);
  request.setValue(std::to_string(body.size()), "Content-Lenght");
  request.httpBody = bytesOf(body);
  return request;
}

std::optional<URLRequest> EncryptedRequestAdapter::adapt(URLRequest request, const RequestParameters& parameters,
                                                         bool isMultipart, bool isEncodable) const {
  if (std::holds_alternative<std::monostate>(parameters)) return request;
  if (isEncodable || !isMultipart) {
    // Never a body that is not encrypted: a cipher that cannot run fails the request.
    return withJSONBody(std::move(request), parameters, isEncodable, encryptedEnvelope);
  }

  std::optional<std::map<std::string, std::string>> fields = textFields(parameters);
  if (!fields) return std::nullopt;
  std::string boundary = makeBoundary_();
  setMultipartContentType(request, boundary);
  std::string body;
  if (auto record = fields->find(std::string(internal::kRecordKey)); record != fields->end()) {
    if (std::optional<platform::foundation::Data> video = internal::readRecordFile(record->second)) {
      internal::appendOpeningLine(body, boundary);
      internal::appendVideoPart(body, *video);
      internal::appendClosingLine(body, boundary);
      request.httpBody = bytesOf(body);
      return request;
    }
  }
  Parameters all;
  for (const auto& [key, value] : *fields) all.emplace(key, value);
  std::optional<std::string> text = serializeParameters(all);
  if (!text) return std::nullopt;
  std::optional<std::string> cipherText = EncryptionHelper::encrypt(*text);
  if (!cipherText) return std::nullopt;
  internal::appendOpeningLine(body, boundary);
  internal::appendEncryptedPart(body, *cipherText);
  internal::appendClosingLine(body, boundary);
  request.httpBody = bytesOf(body);
  return request;
}

}  // namespace talvex
