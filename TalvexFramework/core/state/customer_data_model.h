// The customer record that the gateway reads from an identity document (national ID or passport).
//
// A value record: every field is optional and none changes after decoding. The JSON keys equal the
// field names, except "customerId" (customerID) and "documentTypeId" (documentTypeID). Decoding
// (customer_data_model_json.h) takes each key when present and not null; a value of another JSON
// type, or a gender text other than "M", "male", "F" and "female" (case counts), fails the whole
// record. Keys outside the record are ignored. Encoding writes the present fields only, in the
// gateway's key order, gender as "M" or "F".
#ifndef TALVEXFRAMEWORK_CORE_STATE_CUSTOMER_DATA_MODEL_H_
#define TALVEXFRAMEWORK_CORE_STATE_CUSTOMER_DATA_MODEL_H_

#include <cstdint>
#include <optional>
#include <string>

#include "TalvexFramework/core/state/marital_status_type.h"

namespace talvex {

struct CustomerDataModel {
  using Text = std::optional<std::string>;

  Text customerID;
  Text idFrontScan;
  Text idBackScan;
  // The portrait read from the document (kept under the user-defaults key "facePhoto").
  Text photo;
  Text fullName;
  Text fullNameEn;
  Text fullNameAr;
  Text firstName;
  Text firstNameEn;
  Text familyName;
  Text familyNameEn;
  Text address;
  Text state;
  // The gateway's date text "yyyy-MM-dd'T'HH:mm:ss".
  Text birthdate;
  Text idNumber;
  Text idNumberBack;
  Text documentNumber;
  Text documentTypeID;
  Text documentTypeCode;
  Text issueDate;
  Text profession;
  Text maritalStatus;
  Text religion;
  Text nationality;
  Text visualZone;
  std::optional<MaritalStatusType> gender;
  std::optional<std::int64_t> detectedAge;
  Text detectedGender;
  Text expirationDate;
  Text issuingAuthority;
  Text documentCode;

  friend bool operator==(const CustomerDataModel&, const CustomerDataModel&) = default;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_CORE_STATE_CUSTOMER_DATA_MODEL_H_
