// The identity document that the host forces onboarding to use.
#ifndef TALVEXFRAMEWORK_CORE_CONFIG_TALVEX_FORCED_DOCUMENT_TYPE_H_
#define TALVEXFRAMEWORK_CORE_CONFIG_TALVEX_FORCED_DOCUMENT_TYPE_H_

#include <string_view>

#include "TalvexFramework/core/raw_representable.h"

namespace talvex {

// Raw values are the texts "passport", "nationalId" and "deafult".
enum class TalvexForcedDocumentType { passport, nationalId, deafult };

template <>
struct RawValueOf<TalvexForcedDocumentType> {
  using type = std::string_view;
};

std::string_view rawValue(TalvexForcedDocumentType type);

// Exact match only: "default" or "Default" give nullopt.
template <>
std::optional<TalvexForcedDocumentType> fromRawValue<TalvexForcedDocumentType>(const std::string_view& raw);

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_CORE_CONFIG_TALVEX_FORCED_DOCUMENT_TYPE_H_
