// Raw values of the public enumerations of the configuration record.
#include "TalvexFramework/core/config/talvex_contract_signature.h"
#include "TalvexFramework/core/config/talvex_forced_document_type.h"
#include "TalvexFramework/core/config/talvex_forget_types.h"
#include "TalvexFramework/core/config/talvex_update_types.h"

namespace talvex {

// Each text is the enumerator's spelling, and fromRawValue compares against these same texts, so
// changing one changes which inputs decode.
std::string_view rawValue(TalvexForcedDocumentType type) {
  switch (type) {
    case TalvexForcedDocumentType::passport:
      return "passport";
    case TalvexForcedDocumentType::nationalId:
      return "nationalId";
    case TalvexForcedDocumentType::deafult:
      return "deafult";
  }
  // Reached only for a value cast in outside the three enumerators; the empty view equals none of
  // the texts above.
  return {};
}

template <>
std::optional<TalvexForcedDocumentType> fromRawValue<TalvexForcedDocumentType>(const std::string_view& raw) {
  // Linear search with exact, case-sensitive comparison: "nationalId" gives nationalId,
  // "NationalId" gives nullopt.
  for (auto type :
       {TalvexForcedDocumentType::passport, TalvexForcedDocumentType::nationalId, TalvexForcedDocumentType::deafult}) {
    if (rawValue(type) == raw) return type;
  }
  return std::nullopt;
}

std::int64_t rawValue(TalvexContractSignatureMode mode) { return static_cast<std::int64_t>(mode); }

template <>
std::optional<TalvexContractSignatureMode> fromRawValue<TalvexContractSignatureMode>(const std::int64_t& raw) {
  // Only 1, 2, 4 and 5 name a mode; 3, 0 and negative numbers give nullopt instead of an unnamed
  // enumerator.
  switch (raw) {
    case 1:
    case 2:
    case 4:
    case 5:
      return static_cast<TalvexContractSignatureMode>(raw);
    default:
      return std::nullopt;
  }
}

std::int64_t rawValue(TalvexContractSignaturetApproach approach) { return static_cast<std::int64_t>(approach); }

template <>
std::optional<TalvexContractSignaturetApproach> fromRawValue<TalvexContractSignaturetApproach>(
    const std::int64_t& raw) {
  // Only 1 and 2 are accepted; any other number gives nullopt.
  if (raw == 1 || raw == 2) return static_cast<TalvexContractSignaturetApproach>(raw);
  return std::nullopt;
}

std::int64_t rawValue(TalvexUpdateTypes type) { return static_cast<std::int64_t>(type); }

template <>
std::optional<TalvexUpdateTypes> fromRawValue<TalvexUpdateTypes>(const std::int64_t& raw) {
  // A bounds check accepts every number from 1 through 8, so 0 and 9 give nullopt.
  if (raw >= 1 && raw <= 8) return static_cast<TalvexUpdateTypes>(raw);
  return std::nullopt;
}

std::int64_t rawValue(TalvexForgetTypes type) { return static_cast<std::int64_t>(type); }

template <>
std::optional<TalvexForgetTypes> fromRawValue<TalvexForgetTypes>(const std::int64_t& raw) {
  // 3, 4, 5, 6 and 8 are accepted; 1, 2 and 7 give nullopt, even though 7 lies between accepted
  // values.
  switch (raw) {
    case 3:
    case 4:
    case 5:
    case 6:
    case 8:
      return static_cast<TalvexForgetTypes>(raw);
    default:
      return std::nullopt;
  }
}

}  // namespace talvex
