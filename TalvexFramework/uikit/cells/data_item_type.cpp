/*
 * Maps each DataItemType to its caption key and icon name through one constant table indexed by
 * the enum's value, and localizes the key for the caption.
 */
#include "TalvexFramework/uikit/cells/data_item_type.h"

#include <array>
#include <utility>

#include "TalvexFramework/core/localization/localized.h"

namespace talvex {

namespace {

struct Row {
  std::string_view key;
  std::string_view icon;
};

// Row i belongs to the case whose underlying value is i, so the rows must keep the order of the
// enum's cases; a new case needs a row at its position and a larger array size.
constexpr std::array<Row, 18> kRows = {{
    {"name", "userIcon"},
    {"address", "addressIcon"},
    {"state", "addressIcon"},
    {"birthDate", "calendarIcon"},
    {"dateOfExpiry", "calendarIcon"},
    {"nationalIdNumber", "idCardIcon"},
    {"documentNumber", "numIcon"},
    {"passportDocumentNumber", "numIcon"},
    {"maritalStatus", "maritalStatusIcon"},
    {"religion", "religionIcon"},
    {"gender", "genderIcon"},
    {"profession", "graduationIcon"},
    {"nameEn", "userIcon"},
    {"nameAr", "userIcon"},
    {"documentCode", "numIcon"},
    {"issuingAuthority", "issuingAuthurityIcon"},
    {"nationality", "nationalityIcon"},
    {"visualZone", "numIcon"},
}};

// at() throws std::out_of_range for a value outside 0 to 17, such as an integer cast to
// DataItemType.
const Row& row(DataItemType type) { return kRows.at(static_cast<std::size_t>(std::to_underlying(type))); }

}  // namespace

std::string_view captionKey(DataItemType type) { return row(type).key; }
std::string caption(DataItemType type) { return localized(row(type).key); }
std::string_view iconName(DataItemType type) { return row(type).icon; }

}  // namespace talvex
