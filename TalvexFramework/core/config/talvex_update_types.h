// The items of an applicant's data that the update flow can change.
#ifndef TALVEXFRAMEWORK_CORE_CONFIG_TALVEX_UPDATE_TYPES_H_
#define TALVEXFRAMEWORK_CORE_CONFIG_TALVEX_UPDATE_TYPES_H_

#include <cstdint>

#include "TalvexFramework/core/raw_representable.h"

namespace talvex {

// Raw value = position + 1 (1 to 8). Encoded and decoded as its integer.
enum class TalvexUpdateTypes : std::int64_t {
  nationalID = 1,
  passport = 2,
  phone = 3,
  email = 4,
  device = 5,
  location = 6,
  securityQuestions = 7,
  password = 8,
};

template <>
struct RawValueOf<TalvexUpdateTypes> {
  using type = std::int64_t;
};

std::int64_t rawValue(TalvexUpdateTypes type);

template <>
std::optional<TalvexUpdateTypes> fromRawValue<TalvexUpdateTypes>(const std::int64_t& raw);

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_CORE_CONFIG_TALVEX_UPDATE_TYPES_H_
