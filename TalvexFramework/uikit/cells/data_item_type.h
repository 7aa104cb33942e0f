// The kinds of data rows of the review screens: each names the text key of its caption and the
// framework-bundle image of its icon.
#ifndef TALVEXFRAMEWORK_UIKIT_CELLS_DATA_ITEM_TYPE_H_
#define TALVEXFRAMEWORK_UIKIT_CELLS_DATA_ITEM_TYPE_H_

#include <string>
#include <string_view>

namespace talvex {

enum class DataItemType {
  name,
  address,
  state,
  birthDate,
  dateOfExpiry,
  nationalIdNumber,
  documentNumber,
  passportDocumentNumber,
  maritalStatus,
  religion,
  gender,
  profession,
  nameEn,
  nameAr,
  documentCode,
  issuingAuthority,
  nationality,
  visualZone,
};

// The caption's text key ("name", "birthDate", ...), the same as the case's name.
std::string_view captionKey(DataItemType type);
// The caption in the session language.
std::string caption(DataItemType type);
// The icon's image name ("userIcon", "calendarIcon", ...).
std::string_view iconName(DataItemType type);

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_UIKIT_CELLS_DATA_ITEM_TYPE_H_
