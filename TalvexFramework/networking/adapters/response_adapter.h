// Turns a received body back into plain bytes: unchanged in the local environment, unwrapped
// from the {"Data": Base64 cipher text} envelope and decrypted in the encrypted ones.
//
// The adapters are pure and hold no state: safe from any thread, and callable directly on
// arbitrary bytes.
#ifndef TALVEXFRAMEWORK_NETWORKING_ADAPTERS_RESPONSE_ADAPTER_H_
#define TALVEXFRAMEWORK_NETWORKING_ADAPTERS_RESPONSE_ADAPTER_H_

#include <optional>
#include <string_view>

#include "platform/foundation/data.h"

namespace talvex {

class ResponseAdapter {
 public:
  virtual ~ResponseAdapter() = default;
  // The plain body, or nullopt when the body cannot be unwrapped (callers decide what that means
  // for the status at hand). An empty body always comes back empty. `isFile` true: the plain
  // body is the Base64 text of a file, and the result is the file's bytes.
  virtual std::optional<platform::foundation::Data> adapt(std::string_view body, std::optional<bool> isFile) const = 0;
};

// Local environment: every body comes back unchanged.
class PlainResponseAdapter final : public ResponseAdapter {
 public:
  std::optional<platform::foundation::Data> adapt(std::string_view body, std::optional<bool> isFile) const override;
};

// Staging and production: the body must be a JSON object whose members are all texts, with the
// cipher text in "Data" (upper-case D). Anything else, a "Data" text that does not decrypt to
// UTF-8, or (for a file) a plain text that is not Base64 gives nullopt.
class EncryptedResponseAdapter final : public ResponseAdapter {
 public:
  std::optional<platform::foundation::Data> adapt(std::string_view body, std::optional<bool> isFile) const override;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_NETWORKING_ADAPTERS_RESPONSE_ADAPTER_H_
