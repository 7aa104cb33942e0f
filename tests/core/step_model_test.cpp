/*
 * Checks how StepModel, OrganizationRegStepSetting, StepType and GetCurrentStepResponseModel
 * convert to and from nlohmann::json. StepModel decoding is lenient field by field and never
 * throws in the shown cases, not even for a non-object. A setting, a bare StepType and the
 * response's status decode strictly and throw json::exception. The step type is never read from
 * the JSON but derived from the step id, and encoding writes only present fields and never the
 * step type.
 */
#include "TalvexFramework/core/steps/step_model.h"

#include <gtest/gtest.h>

#include "TalvexFramework/core/steps/internal/step_model_json.h"

namespace talvex {
namespace {

using nlohmann::json;

// json::parse throws on malformed text before the model's own conversion runs, so every input here
// is well-formed JSON.
StepModel decodeStep(const char* text) { return json::parse(text).get<StepModel>(); }

TEST(StepModelTest, DecodesPresentFieldsAndDerivesTheStepType) {
  // Id 4 derives emailOtp; keys that are missing stay as empty optionals.
  StepModel step = decodeStep(R"({"registrationStepId": 4, "registrationStepName": "Email"})");
  EXPECT_EQ(step.registrationStepID, 4);
  EXPECT_EQ(step.registrationStepName, "Email");
  EXPECT_FALSE(step.minAccuracyThreshold);
  EXPECT_FALSE(step.maxAccuracyThreshold);
  EXPECT_FALSE(step.organizationRegStepSettings);
  EXPECT_EQ(step.stepType, StepType::emailOtp);
}

TEST(StepModelTest, DecodesAFullStep) {
  // An integer 40 and a float 90.0 both decode as thresholds, and the key named unknown is ignored
  // instead of failing the decode.
  StepModel step = decodeStep(R"({"registrationStepId": 1, "registrationStepName": "Personal",
      "minAccuracyThreshold": 40, "maxAccuracyThreshold": 90.0, "unknown": true,
      "organizationRegStepSettings": [{"registrationStepSettingId": 6, "registrationStepSettingName": "Either"}]})");
  EXPECT_EQ(step.minAccuracyThreshold, 40);
  EXPECT_EQ(step.maxAccuracyThreshold, 90);
  ASSERT_TRUE(step.organizationRegStepSettings);
  EXPECT_EQ(*step.organizationRegStepSettings, (std::vector<OrganizationRegStepSetting>{{6, "Either"}}));
  EXPECT_EQ(step.stepType, StepType::personalConfirmation);
}

// Each field decodes on its own: a bad value leaves that field absent and nothing else.
TEST(StepModelTest, BadFieldsAreLeftAbsent) {
  struct Case {
    const char* json;
    StepModel expected;
  };
  // Reading across the rows: a string, boolean, fractional or out-of-range id drops only the id.
  // Ids 11 and 0 are kept but leave stepType at its default. One setting missing its name drops
  // the whole settings list. A top-level string, array or null yields an empty StepModel instead
  // of an exception.
  const Case cases[] = {
      {R"({"registrationStepId": "4", "registrationStepName": "Email"})", {.registrationStepName = "Email"}},
      {R"({"registrationStepId": true})", {}},
      {R"({"registrationStepId": 4.5})", {}},
      {R"({"registrationStepId": 18446744073709551615})", {}},
      {R"({"registrationStepId": null, "registrationStepName": 7})", {}},
      {R"({"registrationStepId": 11})", {.registrationStepID = 11}},
      {R"({"registrationStepId": 0})", {.registrationStepID = 0}},
      {R"({"registrationStepId": 8, "minAccuracyThreshold": "high", "maxAccuracyThreshold": [1]})",
       {.registrationStepID = 8, .stepType = StepType::password}},
      {R"({"registrationStepId": 7, "organizationRegStepSettings": [
            {"registrationStepSettingId": 4, "registrationStepSettingName": "ID"},
            {"registrationStepSettingId": 5}]})",
       {.registrationStepID = 7, .stepType = StepType::securityQuestions}},
      {R"({"organizationRegStepSettings": [{"registrationStepSettingId": "4", "registrationStepSettingName": "ID"}]})",
       {}},
      {R"({"organizationRegStepSettings": [{"registrationStepSettingId": 4, "registrationStepSettingName": null}]})",
       {}},
      {R"({"organizationRegStepSettings": {"registrationStepSettingId": 4}})", {}},
      {R"({"organizationRegStepSettings": [4]})", {}},
      {R"("step")", {}},
      {R"([{"registrationStepId": 4}])", {}},
      {R"(null)", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decodeStep(c.json), c.expected) << c.json;
  }
}

TEST(StepModelTest, EncodesPresentFieldsOnlyAndNeverTheStepType) {
  // stepType is set by hand here, yet it must not appear in the encoded JSON.
  StepModel step{.registrationStepID = 4,
                 .organizationRegStepSettings = std::vector<OrganizationRegStepSetting>{{5, "Passport"}},
                 .stepType = StepType::emailOtp};
  EXPECT_EQ(json(step), json::parse(R"({"registrationStepId": 4, "organizationRegStepSettings":
      [{"registrationStepSettingId": 5, "registrationStepSettingName": "Passport"}]})"));
  EXPECT_EQ(json(StepModel{}).dump(), "{}");
  // The round trip equals the original only because id 4 derives the same emailOtp that was set
  // above.
  EXPECT_EQ(json(step).get<StepModel>(), step);
}

TEST(StepModelTest, SettingTypesFollowServerOrderAndSkipUnknownIds) {
  auto withIds = [](std::vector<std::int64_t> ids) {
    StepModel step;
    // emplace makes the list present even when no ids are pushed, so the result is a vector rather
    // than an absent value.
    step.organizationRegStepSettings.emplace();
    for (auto id : ids) step.organizationRegStepSettings->push_back({id, "setting"});
    return step.registrationStepSettingTypes();
  };
  using R = RegistrationStepSettingType;
  // Ids 6 and 4 map in the order given; 9 has no setting type and is dropped.
  EXPECT_EQ(withIds({6, 9, 4}), (std::vector<R>{R::nationalIdOrPassport, R::nationalIdOnly}));
  EXPECT_EQ(withIds({1, 2}), std::vector<R>{});
  EXPECT_EQ(withIds({8, 7, 5, 3}), (std::vector<R>{R::translateNationalID, R::nationalIdAndPassport, R::passportOnly}));
  // With no settings list at all the result is absent rather than empty.
  EXPECT_FALSE(StepModel{}.registrationStepSettingTypes());
}

// Unlike decoding inside StepModel, converting an unknown number or a numeric string straight to
// StepType throws.
TEST(StepModelTest, StepTypeDecodesOnlyNumbersWithACase) {
  EXPECT_EQ(json(8).get<StepType>(), StepType::password);
  EXPECT_EQ(json(StepType::csoCheck).dump(), "14");
  EXPECT_THROW(json(11).get<StepType>(), json::exception);
  EXPECT_THROW(json(15).get<StepType>(), json::exception);
  EXPECT_THROW(json("8").get<StepType>(), json::exception);
}

// A setting decodes strictly: a missing key, a null or wrongly typed value, or a non-object all
// throw json::exception.
TEST(OrganizationRegStepSettingTest, BothKeysAreRequired) {
  EXPECT_EQ(json::parse(R"({"registrationStepSettingId": 4, "registrationStepSettingName": "ID"})")
                .get<OrganizationRegStepSetting>(),
            (OrganizationRegStepSetting{4, "ID"}));
  for (const char* text : {R"({"registrationStepSettingId": 4})", R"({"registrationStepSettingName": "ID"})",
                           R"({"registrationStepSettingId": null, "registrationStepSettingName": "ID"})",
                           R"({"registrationStepSettingId": false, "registrationStepSettingName": "ID"})", "[]"}) {
    EXPECT_THROW(json::parse(text).get<OrganizationRegStepSetting>(), json::exception) << text;
  }
}

TEST(GetCurrentStepResponseModelTest, DecodesTheServerAnswers) {
  auto decode = [](const char* text) { return json::parse(text).get<GetCurrentStepResponseModel>(); };

  GetCurrentStepResponseModel finished = decode(R"({"status": 3})");
  EXPECT_FALSE(finished.currentStep);
  EXPECT_FALSE(finished.nextStep);
  EXPECT_EQ(finished.status, 3);

  // A string under currentStepSettings still yields a present but empty StepModel, because
  // StepModel decoding accepts non-objects; null makes the step absent.
  GetCurrentStepResponseModel odd = decode(R"({"currentStepSettings": "x", "nextStepSettings": null})");
  EXPECT_EQ(odd.currentStep, StepModel{});
  EXPECT_FALSE(odd.nextStep);
  EXPECT_FALSE(odd.status);

  GetCurrentStepResponseModel moving = decode(R"({"currentStepSettings": {"registrationStepId": 3},
      "nextStepSettings": {"registrationStepId": 2, "registrationStepName": "Face"}, "status": null})");
  // Id 3 derives phoneOtp.
  EXPECT_EQ(moving.currentStep->stepType, StepType::phoneOtp);
  EXPECT_EQ(moving.nextStep->registrationStepName, "Face");
  EXPECT_FALSE(moving.status);

  EXPECT_EQ(decode("{}"), GetCurrentStepResponseModel{});
}

// Unlike the steps, status must be an integer or null and the answer itself must be an object, or
// the whole decode throws.
TEST(GetCurrentStepResponseModelTest, ABadStatusOrANonObjectFailsTheAnswer) {
  for (const char* text : {R"({"status": "3"})", R"({"status": true})", R"({"status": 3.5})", "[]", R"("x")"}) {
    EXPECT_THROW(json::parse(text).get<GetCurrentStepResponseModel>(), json::exception) << text;
  }
}

TEST(GetCurrentStepResponseModelTest, EncodesPresentFields) {
  GetCurrentStepResponseModel response{.nextStep = StepModel{.registrationStepID = 9}, .status = 1};
  // The absent currentStep is left out, and the nested step carries only its id.
  EXPECT_EQ(json(response), json::parse(R"({"nextStepSettings": {"registrationStepId": 9}, "status": 1})"));
}

}  // namespace
}  // namespace talvex
