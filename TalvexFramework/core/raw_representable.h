// Enumerations with raw values.
//
// Each such enumeration specialises RawValueOf with its raw type, overloads
// `rawValue(Enum)`, and specialises `fromRawValue<Enum>`, which gives the case whose
// raw value equals `raw` and nullopt for every other value:
//
//   talvex::fromRawValue<talvex::StepType>(8)   // StepType::password
//   talvex::fromRawValue<talvex::StepType>(11)  // nullopt
#ifndef TALVEXFRAMEWORK_CORE_RAW_REPRESENTABLE_H_
#define TALVEXFRAMEWORK_CORE_RAW_REPRESENTABLE_H_

#include <optional>

namespace talvex {

template <typename Enum>
struct RawValueOf;  // `using type = <raw type>;` per enumeration

template <typename Enum>
std::optional<Enum> fromRawValue(const typename RawValueOf<Enum>::type& raw);

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_CORE_RAW_REPRESENTABLE_H_
