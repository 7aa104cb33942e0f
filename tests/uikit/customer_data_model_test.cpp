/*
 * Checks the JSON mapping of CustomerDataModel through nlohmann::json. Decoding accepts gender as
 * "M"/"male" or "F"/"female", and treats null or a missing key as no value. Any wrongly typed or
 * unlisted value makes the whole record throw. Encoding writes only the fields that are set, in
 * the gateway's key order, and a full model survives a round trip unchanged.
 */
#include "TalvexFramework/core/state/customer_data_model.h"

#include <string>

#include <gtest/gtest.h>

#include "TalvexFramework/core/state/internal/customer_data_model_json.h"

namespace talvex {
namespace {

using nlohmann::json;

// Parses and converts in one step, so both malformed JSON and a refused value surface as json
// exceptions.
CustomerDataModel decode(const std::string& text) { return json::parse(text).get<CustomerDataModel>(); }

TEST(CustomerDataModelTest, GenderVariants) {
  const std::pair<const char*, std::optional<MaritalStatusType>> cases[] = {
      {R"({"gender":"M"})", MaritalStatusType::male},
      {R"({"gender":"male"})", MaritalStatusType::male},
      {R"({"gender":"F"})", MaritalStatusType::female},
      {R"({"gender":"female"})", MaritalStatusType::female},
      {R"({"gender":null})", std::nullopt},
      {R"({})", std::nullopt},
  };
  for (const auto& [text, gender] : cases) EXPECT_EQ(decode(text).gender, gender) << text;
}

TEST(CustomerDataModelTest, RefusedValuesFailTheWholeRecord) {
  // Each case pairs an input with a fragment that must appear in the exception's message. Gender
  // matching is case-sensitive: "Male" and "FEMALE" are refused.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"fullName":"A","gender":"Male"})", "Invalid value: Male"},
      {R"({"gender":"FEMALE"})", "Invalid value: FEMALE"},
      {R"({"gender":1})", "gender"},
      {R"({"detectedAge":"30"})", "detectedAge"},
      {R"({"fullName":7})", "fullName"},
      {R"([])", "object"},
  };
  for (const auto& [text, reason] : cases) {
    try {
      decode(text);
      // Reaching this line means the input decoded when it should have thrown.
      ADD_FAILURE() << text << " decoded";
    } catch (const json::exception& e) {
      EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
    }
  }
}

TEST(CustomerDataModelTest, KeysAreReadAsTheGatewaySpellsThem) {
  // The keys customerID and documentTypeID are not read. Only customerId and documentTypeId are,
  // so the null one leaves customerID empty and "2" wins. Unknown keys are ignored.
  auto model = decode(R"({"customerID":"x","documentTypeID":"y","customerId":null,"detectedAge":31,
                          "documentTypeId":"2","fullNameAr":"أحمد","unknown":true})");
  EXPECT_EQ(model.customerID, std::nullopt);
  EXPECT_EQ(model.documentTypeID, "2");
  EXPECT_EQ(model.detectedAge, 31);
  EXPECT_EQ(model.fullNameAr, "أحمد");
  // An empty object decodes to a default model with every field empty.
  EXPECT_EQ(decode("{}"), CustomerDataModel{});
}

TEST(CustomerDataModelTest, EncodingWritesPresentFieldsInTheGatewaysKeyOrder) {
  CustomerDataModel female;
  female.gender = MaritalStatusType::female;
  // ordered_json keeps insertion order, and a model with only gender set writes just that key,
  // with female as "F".
  EXPECT_EQ(nlohmann::ordered_json(female).dump(), R"({"gender":"F"})");

  // Each string field gets a distinct value, v0, v1 and so on, so a field written under the wrong
  // key or decoded into the wrong member changes the round trip below.
  CustomerDataModel full{};
  std::size_t n = 0;
  for (auto* field : {&full.customerID,     &full.idFrontScan,    &full.idBackScan,       &full.photo,
                      &full.fullName,       &full.fullNameEn,     &full.fullNameAr,       &full.firstName,
                      &full.firstNameEn,    &full.familyName,     &full.familyNameEn,     &full.address,
                      &full.state,          &full.birthdate,      &full.idNumber,         &full.idNumberBack,
                      &full.documentNumber, &full.documentTypeID, &full.documentTypeCode, &full.issueDate,
                      &full.profession,     &full.maritalStatus,  &full.religion,         &full.nationality,
                      &full.visualZone,     &full.detectedGender, &full.expirationDate,   &full.issuingAuthority,
                      &full.documentCode}) {
    // Appended piece by piece: GCC 12 reports a false overflow for `"literal" + std::string`.
    *field = std::string("v").append(std::to_string(n++));
  }
  full.gender = MaritalStatusType::male;
  full.detectedAge = 40;
  nlohmann::ordered_json encoded = full;
  std::vector<std::string> keys;
  for (const auto& item : encoded.items()) keys.push_back(item.key());
  // The encoded order differs from the member order above: fullNameAr and visualZone come after
  // documentNumber, and gender and detectedAge sit between the other fields.
  const std::vector<std::string> expected = {
      "customerId",     "idFrontScan",      "idBackScan",   "photo",          "fullName",       "fullNameEn",
      "firstName",      "firstNameEn",      "familyName",   "familyNameEn",   "address",        "state",
      "birthdate",      "idNumber",         "idNumberBack", "documentNumber", "fullNameAr",     "visualZone",
      "documentTypeId", "documentTypeCode", "issueDate",    "profession",     "maritalStatus",  "religion",
      "gender",         "nationality",      "detectedAge",  "detectedGender", "expirationDate", "issuingAuthority",
      "documentCode"};
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(encoded["gender"], "M");
  EXPECT_EQ(encoded["detectedAge"], 40);
  // Re-parsing the dump as plain json must give back the same model.
  EXPECT_EQ(json::parse(encoded.dump()).get<CustomerDataModel>(), full);
}

}  // namespace
}  // namespace talvex
