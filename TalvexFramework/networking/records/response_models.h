// Reply records shared across features. Plain values; the JSON mappings are in
// response_models_json.h, and a reply is decoded with decodeReply<T> (api/reply_decoder_json.h).
#ifndef TALVEXFRAMEWORK_NETWORKING_RECORDS_RESPONSE_MODELS_H_
#define TALVEXFRAMEWORK_NETWORKING_RECORDS_RESPONSE_MODELS_H_

#include <cstdint>
#include <optional>
#include <string>

namespace talvex {

// An acknowledgement: decodes from any JSON reply and reads nothing of it; encodes as {}.
struct EmptyResponseModel {
  bool operator==(const EmptyResponseModel&) const = default;
};

// A reply {"value": text}; "value" is required and must be a text.
struct StringValueResponseModel {
  std::string value;
  bool operator==(const StringValueResponseModel&) const = default;
};

// A reply {"value": Boolean}; an absent or null "value" is nullopt.
struct BoolValueResponseModel {
  std::optional<bool> value;
  bool operator==(const BoolValueResponseModel&) const = default;
};

// The gateway's general reply wrapper; every member may be absent.
template <typename T>
struct TalvexResponseModel {
  std::optional<std::int64_t> statusCode;       // "statusCode"
  std::optional<std::string> operationMessage;  // "operationMessage"
  std::optional<std::int64_t> operationStatus;  // "operationStatus"
  std::optional<T> data;                        // "data"
  bool operator==(const TalvexResponseModel&) const = default;
};

// Declared for payment replies; decodes like EmptyResponseModel. Nothing uses it.
struct PayResponseModel {
  bool operator==(const PayResponseModel&) const = default;
};

// Declared for payment requests; no fields, no behaviour.
struct PayRequestModel {};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_NETWORKING_RECORDS_RESPONSE_MODELS_H_
