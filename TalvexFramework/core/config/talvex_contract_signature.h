// How a contract is signed: the signature mode and who signs (the approach).
#ifndef TALVEXFRAMEWORK_CORE_CONFIG_TALVEX_CONTRACT_SIGNATURE_H_
#define TALVEXFRAMEWORK_CORE_CONFIG_TALVEX_CONTRACT_SIGNATURE_H_

#include <cstdint>

#include "TalvexFramework/core/raw_representable.h"

namespace talvex {

// Raw values 1, 2, 5, 4: not in case order, and 3 names no mode.
enum class TalvexContractSignatureMode : std::int64_t { lowRisk = 1, highRisk = 2, lowRiskVEK = 5, highRiskVEK = 4 };

enum class TalvexContractSignaturetApproach : std::int64_t { applicant = 1, oraganization = 2 };

template <>
struct RawValueOf<TalvexContractSignatureMode> {
  using type = std::int64_t;
};
template <>
struct RawValueOf<TalvexContractSignaturetApproach> {
  using type = std::int64_t;
};

std::int64_t rawValue(TalvexContractSignatureMode mode);
std::int64_t rawValue(TalvexContractSignaturetApproach approach);

template <>
std::optional<TalvexContractSignatureMode> fromRawValue<TalvexContractSignatureMode>(const std::int64_t& raw);
template <>
std::optional<TalvexContractSignaturetApproach> fromRawValue<TalvexContractSignaturetApproach>(const std::int64_t& raw);

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_CORE_CONFIG_TALVEX_CONTRACT_SIGNATURE_H_
