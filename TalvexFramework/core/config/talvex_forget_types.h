// The steps of the forget flow: what an applicant who forgot something resets.
#ifndef TALVEXFRAMEWORK_CORE_CONFIG_TALVEX_FORGET_TYPES_H_
#define TALVEXFRAMEWORK_CORE_CONFIG_TALVEX_FORGET_TYPES_H_

#include <cstdint>

#include "TalvexFramework/core/raw_representable.h"

namespace talvex {

// Raw values 3, 4, 5, 6 and 8. Encoded and decoded as its integer.
enum class TalvexForgetTypes : std::int64_t { phone = 3, email = 4, device = 5, location = 6, password = 8 };

template <>
struct RawValueOf<TalvexForgetTypes> {
  using type = std::int64_t;
};

std::int64_t rawValue(TalvexForgetTypes type);

template <>
std::optional<TalvexForgetTypes> fromRawValue<TalvexForgetTypes>(const std::int64_t& raw);

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_CORE_CONFIG_TALVEX_FORGET_TYPES_H_
