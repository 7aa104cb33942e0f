#include "TalvexFramework/networking/adapters/response_adapter.h"

#include <nlohmann/json.hpp>

#include "TalvexFramework/networking/cipher/encryption_helper.h"
#include "platform/foundation/base64.h"

namespace talvex {

using platform::foundation::Data;

std::optional<Data> PlainResponseAdapter::adapt(std::string_view body, std::optional<bool>) const {
  return Data(body.begin(), body.end());
}

std::optional<Data> EncryptedResponseAdapter::adapt(std::string_view body, std::optional<bool> isFile) const {
  if (body.empty()) return Data{};
  std::string cipherText;
  try {
    nlohmann::json envelope = nlohmann::json::parse(body);
    if (!envelope.is_object()) return std::nullopt;
    for (const auto& [key, value] : envelope.items()) {
      if (!value.is_string()) return std::nullopt;
    }
    auto data = envelope.find("Data");
    if (data == envelope.end()) return std::nullopt;
    cipherText = data->get<std::string>();
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
  if (!isFile.value_or(false)) return EncryptionHelper::decryptToData(cipherText);
  std::optional<std::string> fileText = EncryptionHelper::decryptToString(cipherText);
  if (!fileText) return std::nullopt;
  return platform::foundation::base64Decoded(*fileText);
}

}  // namespace talvex
