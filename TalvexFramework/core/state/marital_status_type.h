// The gender of a customer record (the type keeps the name the gateway's records use).
#ifndef TALVEXFRAMEWORK_CORE_STATE_MARITAL_STATUS_TYPE_H_
#define TALVEXFRAMEWORK_CORE_STATE_MARITAL_STATUS_TYPE_H_

#include <string_view>

#include "TalvexFramework/core/raw_representable.h"

namespace talvex {

// Raw values "M" and "F". Decoding a record also accepts "male" and "female" (customer_data_model.h).
enum class MaritalStatusType { male, female };

template <>
struct RawValueOf<MaritalStatusType> {
  using type = std::string_view;
};

std::string_view rawValue(MaritalStatusType type);

// "M" or "F" exactly; every other text gives nullopt.
template <>
std::optional<MaritalStatusType> fromRawValue<MaritalStatusType>(const std::string_view& raw);

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_CORE_STATE_MARITAL_STATUS_TYPE_H_
