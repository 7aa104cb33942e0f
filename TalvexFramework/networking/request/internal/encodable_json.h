// makeEncodable: wraps a record with an ADL to_json as a request body (internal; .cpp files only).
//
//   parameters() returns makeEncodable(std::vector<SecurityAnswerModel>{...});
#ifndef TALVEXFRAMEWORK_NETWORKING_REQUEST_INTERNAL_ENCODABLE_JSON_H_
#define TALVEXFRAMEWORK_NETWORKING_REQUEST_INTERNAL_ENCODABLE_JSON_H_

#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

#include "TalvexFramework/networking/request/encodable.h"
#include "platform/foundation/internal/json_optional.h"

namespace talvex {

template <typename T>
class EncodableValue final : public Encodable {
 public:
  explicit EncodableValue(T value) : value_(std::move(value)) {}

  std::optional<std::string> encodedJSON() const override {
    try {
      nlohmann::json encoded = value_;
      return encoded.dump();
    } catch (const nlohmann::json::exception&) {
      return std::nullopt;  // a text that is not UTF-8, for example
    }
  }

  const T& value() const { return value_; }

 private:
  T value_;
};

template <typename T>
std::shared_ptr<const Encodable> makeEncodable(T value) {
  return std::make_shared<const EncodableValue<T>>(std::move(value));
}

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_NETWORKING_REQUEST_INTERNAL_ENCODABLE_JSON_H_
