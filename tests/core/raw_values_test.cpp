// Raw values of every public enumeration: each case reads back as its raw value, and
// creation gives a case exactly for the raw values that have one.
#include <algorithm>

#include <gtest/gtest.h>

#include "TalvexFramework/core/config/internal/talvex_types_json.h"
#include "TalvexFramework/core/config/talvex_contract_signature.h"
#include "TalvexFramework/core/config/talvex_forced_document_type.h"
#include "TalvexFramework/core/config/talvex_forget_types.h"
#include "TalvexFramework/core/config/talvex_update_types.h"
#include "TalvexFramework/core/steps/step_type.h"

namespace talvex {
namespace {

// Every case with its raw value, then the integers from `low` to `high` that have none.
template <typename Enum>
void expectIntegerTable(std::vector<std::pair<Enum, std::int64_t>> cases, std::int64_t low, std::int64_t high) {
  // Each listed pair is checked in both directions, so a case whose raw value drifts, or a raw
  // value that creates a different case, fails; the raw value is streamed so a failure names the
  // number that broke.
  for (auto [value, raw] : cases) {
    EXPECT_EQ(rawValue(value), raw);
    EXPECT_EQ(fromRawValue<Enum>(raw), value) << raw;
  }
  // The sweep includes both ends and skips every raw value that appears in the table, so each gap
  // inside the named values and each value just outside them must create nothing.
  for (std::int64_t raw = low; raw <= high; ++raw) {
    bool named = std::any_of(cases.begin(), cases.end(), [&](auto& c) { return c.second == raw; });
    if (!named) {
      // An empty result from fromRawValue, which tests as false, is the only accepted outcome for
      // an unnamed integer.
      EXPECT_FALSE(fromRawValue<Enum>(raw)) << raw;
    }
  }
}

TEST(RawValuesTest, ContractSignatureMode) {
  using M = TalvexContractSignatureMode;
  // Pair order is free because each pair is checked on its own: lowRiskVEK is 5 while highRiskVEK
  // is 4, and the sweep from -1 to 7 requires -1, 0, 3, 6 and 7 to create no mode.
  expectIntegerTable<M>({{M::lowRisk, 1}, {M::highRisk, 2}, {M::lowRiskVEK, 5}, {M::highRiskVEK, 4}}, -1, 7);
}

TEST(RawValuesTest, ContractSignatureApproach) {
  using A = TalvexContractSignaturetApproach;
  // The sweep from -1 to 4 requires -1, 0, 3 and 4 to create no approach.
  expectIntegerTable<A>({{A::applicant, 1}, {A::oraganization, 2}}, -1, 4);
}

TEST(RawValuesTest, UpdateTypes) {
  using U = TalvexUpdateTypes;
  expectIntegerTable<U>({{U::nationalID, 1},
                         {U::passport, 2},
                         {U::phone, 3},
                         {U::email, 4},
                         {U::device, 5},
                         {U::location, 6},
                         {U::securityQuestions, 7},
                         {U::password, 8}},
                        -1, 10);
}

TEST(RawValuesTest, ForgetTypes) {
  using F = TalvexForgetTypes;
  // Forget types reuse the raw values of the matching update types but have no case for 1, 2 or 7,
  // so the sweep requires those to create nothing here.
  expectIntegerTable<F>({{F::phone, 3}, {F::email, 4}, {F::device, 5}, {F::location, 6}, {F::password, 8}}, -1, 10);
}

TEST(RawValuesTest, StepType) {
  using S = StepType;
  // No step type is listed for 11, between termsAndConditions at 10 and electronicSignature at 12,
  // so 11 must create nothing, as must -1, 0, 15 and 16.
  expectIntegerTable<S>({{S::personalConfirmation, 1},
                         {S::smileLiveness, 2},
                         {S::phoneOtp, 3},
                         {S::emailOtp, 4},
                         {S::saveMobileDevice, 5},
                         {S::deviceLocation, 6},
                         {S::securityQuestions, 7},
                         {S::password, 8},
                         {S::amlCheck, 9},
                         {S::termsAndConditions, 10},
                         {S::electronicSignature, 12},
                         {S::ntraCheck, 13},
                         {S::csoCheck, 14}},
                        -1, 16);
}

TEST(RawValuesTest, ForcedDocumentTypeMatchesExactTextsOnly) {
  using D = TalvexForcedDocumentType;
  for (auto [value, raw] :
       {std::pair{D::passport, "passport"}, {D::nationalId, "nationalId"}, {D::deafult, "deafult"}}) {
    EXPECT_EQ(rawValue(value), raw);
    EXPECT_EQ(fromRawValue<D>(raw), value);
  }
  // Other capitalizations, the empty string and a leading space must all be rejected, so text
  // matching is exact and case-sensitive with no trimming.
  for (const char* raw : {"default", "Default", "Passport", "nationalID", "", " passport"}) {
    EXPECT_FALSE(fromRawValue<D>(raw)) << raw;
  }
}

TEST(RawValuesTest, StepTypeDescriptions) {
  using S = StepType;
  const std::pair<S, const char*> table[] = {{S::phoneOtp, "phoneOtp"},
                                             {S::personalConfirmation, "Personality Confirmation"},
                                             {S::smileLiveness, "smileLiveness"},
                                             {S::emailOtp, "emailOtp"},
                                             {S::saveMobileDevice, "saveMobileDevice"},
                                             {S::deviceLocation, "deviceLocation"},
                                             {S::password, "Password"},
                                             {S::securityQuestions, "securityQuestions"},
                                             {S::amlCheck, "AML Checkk"},
                                             {S::termsAndConditions, "Terms And Conditions"},
                                             {S::electronicSignature, "Electrnoic Signature"},
                                             {S::ntraCheck, "NTRA Confirmation"},
                                             {S::csoCheck, "CSO Confirmation"}};
  // Descriptions are compared as exact strings; some repeat the case name and others are spaced
  // phrases, so each case is listed on its own rather than derived.
  for (auto [type, text] : table) EXPECT_EQ(description(type), text);
}

TEST(RawValuesTest, FlowTypesTravelAsTheirIntegers) {
  // A vector of update types serializes as a JSON array of their raw integers, here nationalID 1
  // and password 8.
  nlohmann::json steps = std::vector{TalvexUpdateTypes::nationalID, TalvexUpdateTypes::password};
  EXPECT_EQ(steps.dump(), "[1,8]");
  EXPECT_EQ(nlohmann::json(7).get<TalvexUpdateTypes>(), TalvexUpdateTypes::securityQuestions);
  EXPECT_EQ(nlohmann::json(TalvexForgetTypes::location).dump(), "6");
  EXPECT_EQ(nlohmann::json(8).get<TalvexForgetTypes>(), TalvexForgetTypes::password);
  // 9 names no update type, so the conversion throws instead of producing a case.
  EXPECT_THROW(nlohmann::json(9).get<TalvexUpdateTypes>(), nlohmann::json::exception);
  // 7 is securityQuestions as an update type but names no forget type, so the same integer is
  // accepted by one type and rejected by the other.
  EXPECT_THROW(nlohmann::json(7).get<TalvexForgetTypes>(), nlohmann::json::exception);
  // The string "3" throws even though 3 is phone as a forget type, so conversion accepts JSON
  // numbers only.
  EXPECT_THROW(nlohmann::json("3").get<TalvexForgetTypes>(), nlohmann::json::exception);
}

}  // namespace
}  // namespace talvex
