#include "TalvexFramework/networking/adapters/response_adapter.h"

#include <array>
#include <cstddef>
#include <string_view>

#include <nlohmann/json.hpp>

#include "TalvexFramework/networking/cipher/encryption_helper.h"
#include "platform/foundation/base64.h"
#include "platform/foundation/internal/json_nesting.h"

namespace talvex {

using platform::foundation::Data;

namespace {

// The gateway's envelope is almost always exactly {"Data":"<Base64>"}. Base64 text holds nothing
// that JSON escapes, so when the body has that shape the text is taken as it stands; any other
// body goes through the full parser.
std::optional<std::string_view> plainEnvelopeText(std::string_view body) {
  constexpr std::string_view kPrefix = R"({"Data":")";
  constexpr std::string_view kSuffix = R"("})";
  if (body.size() < kPrefix.size() + kSuffix.size() || !body.starts_with(kPrefix) || !body.ends_with(kSuffix)) {
    return std::nullopt;
  }
  static constexpr auto kBase64 = [] {
    std::array<bool, 256> table{};
    for (unsigned char c : std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=")) {
      table[c] = true;
    }
    return table;
  }();
  std::string_view text = body.substr(kPrefix.size(), body.size() - kPrefix.size() - kSuffix.size());
  for (unsigned char c : text) {
    if (!kBase64[c]) return std::nullopt;
  }
  return text;
}

// An envelope is one object of a few texts ("Data", perhaps a status or a message beside it): the
// object and up to 32 members. Millions of members would take as many parsed texts.
constexpr std::size_t kMaximumEnvelopeValues = 1 + 2 * 32;

// Any other envelope: a JSON object whose members are all texts, one of them "Data".
std::optional<std::string> parsedEnvelopeText(std::string_view body) {
  try {
    // One object of a few texts: nothing may nest in it.
    nlohmann::json envelope =
        platform::foundation::parseBoundedJson(body, {.maxNesting = 1, .maxValues = kMaximumEnvelopeValues});
    if (!envelope.is_object()) return std::nullopt;
    for (const auto& [key, value] : envelope.items()) {
      if (!value.is_string()) return std::nullopt;
    }
    auto data = envelope.find("Data");
    if (data == envelope.end()) return std::nullopt;
    return data->get<std::string>();
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
}

}  // namespace

std::optional<Data> PlainResponseAdapter::adapt(std::string_view body, std::optional<bool>) const {
  return Data(body.begin(), body.end());
}

std::optional<Data> EncryptedResponseAdapter::adapt(std::string_view body, std::optional<bool> isFile) const {
  if (body.empty()) return Data{};
  // The cipher text is read in place from the usual envelope, and copied out of any other.
  std::optional<std::string> parsed;
  std::optional<std::string_view> cipherText = plainEnvelopeText(body);
  if (!cipherText) {
    parsed = parsedEnvelopeText(body);
    if (!parsed) return std::nullopt;
    cipherText = *parsed;
  }
  if (!isFile.value_or(false)) return EncryptionHelper::decryptToData(*cipherText);
  std::optional<std::string> fileText = EncryptionHelper::decryptToString(*cipherText);
  if (!fileText) return std::nullopt;
  return platform::foundation::base64Decoded(*fileText);
}

}  // namespace talvex
