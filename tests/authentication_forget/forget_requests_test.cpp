// The forget flow's request descriptions and reply records: paths, methods and bodies of every call,
// the kinds' raw values on the wire, the decoding of the steps list, and the list the steps screen
// makes of it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TalvexFramework/flows/authentication_forget/forget_feature_steps_view_model.h"
#include "TalvexFramework/flows/authentication_forget/forget_request.h"
#include "TalvexFramework/flows/authentication_forget/internal/forget_models_json.h"
#include "TalvexFramework/networking/api/internal/reply_decoder_json.h"
#include "TalvexFramework/networking/errors/talvex_error.h"

namespace talvex {
namespace {

using F = TalvexForgetTypes;

TEST(ForgetRequestTest, EachCallHasItsPathMethodAndBody) {
  // A `body` of `nullopt` means the request must have no parameters at all (`monostate`), not an
  // empty `Parameters`.
  struct Case {
    ForgetRequest request;
    const char* path;
    bool post;
    std::optional<Parameters> body;
  };
  // Raw values shown here: password 8, phone 3, device 5, location 6. On the wire, `updateStep` is
  // sent as "updateStepId" and `confirmPassword` as "confirmedPassword". The password "p w" goes
  // out unchanged, space included. The steps and default-mail calls are GET, and `sendEmailOtp` is
  // a POST with no body.
  const Case cases[] = {
      {ForgetRequest::initializeForgetRequest({.step = F::password}), "/forget/ForgetRequest/Initialize/8", true,
       std::nullopt},
      {ForgetRequest::initializeForgetRequest({.step = F::phone}), "/forget/ForgetRequest/Initialize/3", true,
       std::nullopt},
      {ForgetRequest::generateRequestToken({.nationalIdOrPassportNumber = "A1", .step = F::device}),
       "/Auth/GenerateForgetRequestTokenForStep", true, Parameters{{"nationalIdOrPassportNumber", "A1"}, {"step", 5}}},
      {ForgetRequest::validatePassword({.password = "p w", .updateStep = F::location}),
       "/forget/ForgetRequest/VerifyPassword", true, Parameters{{"password", "p w"}, {"updateStepId", 6}}},
      {ForgetRequest::updatePassword({.newPassword = "A", .confirmPassword = "B"}), "/forget/ForgetPasswordInfo/Update",
       true, Parameters{{"newPassword", "A"}, {"confirmedPassword", "B"}}},
      {ForgetRequest::updateDeviceUDID({.deviceModel = "m", .manufacturerName = "iOS", .imei = "u"}),
       "/forget/ForgetDeviceInfo/Update", true,
       Parameters{{"deviceModel", "m"}, {"manufacturerName", "iOS"}, {"imei", "u"}}},
      {ForgetRequest::updateLocation({.latitude = "30.0", .longitude = "31.2357"}), "/forget/ForgetLocationInfo/Update",
       true, Parameters{{"latitude", "30.0"}, {"longitude", "31.2357"}}},
      {ForgetRequest::validateEmailOtp({.otp = "123456"}), "/forget/ForgetPasswordInfo/ValidateEmailOTP", true,
       Parameters{{"otp", "123456"}}},
      {ForgetRequest::getForgetSteps(), "/forget/ForgetRequest/GetCurrentRequestSteps", false, std::nullopt},
      {ForgetRequest::getDefaultMail(), "/forget/ForgetPasswordInfo/GetDefaultEmail", false, std::nullopt},
      {ForgetRequest::sendEmailOtp(), "/forget/ForgetPasswordInfo/SendEmailOTP", true, std::nullopt},
  };
  for (const auto& c : cases) {
    // Labels each failure with the path of its case, since the loop covers every case.
    SCOPED_TRACE(c.path);
    EXPECT_EQ(c.request.path(), c.path);
    EXPECT_EQ(c.request.isPost(), c.post);
    const auto parameters = c.request.parameters();
    if (c.body) {
      ASSERT_TRUE(std::holds_alternative<Parameters>(parameters));
      EXPECT_EQ(std::get<Parameters>(parameters), *c.body);
    } else {
      EXPECT_TRUE(std::holds_alternative<std::monostate>(parameters));
    }
  }
  // Ties the initialize path to `rawValue` for all five kinds, email included, rather than to
  // fixed numbers.
  for (auto kind : {F::phone, F::email, F::device, F::location, F::password}) {
    EXPECT_EQ(ForgetRequest::initializeForgetRequest({.step = kind}).path(),
              "/forget/ForgetRequest/Initialize/" + std::to_string(rawValue(kind)));
  }
}

TEST(ForgetRecordsTest, StepsDecodeUnknownKindsAsNoneAndFailOnlyOnElementsThatAreNoObjects) {
  // Expected per element: 7 is an unknown kind and becomes none, but its date is kept. The text
  // "5" is not read as device. 6 is location. A missing id and a numeric date both become none. 8
  // is password with its date.
  auto steps = decodeReply<std::vector<ForgetStepModel>>(
      R"([{"updateStepId": 7, "lastUpdatedDate": "x"}, {"updateStepId": "5"}, {"updateStepId": 6},
          {"lastUpdatedDate": 3}, {"updateStepId": 8, "lastUpdatedDate": "2026-01-10"}])");
  ASSERT_TRUE(steps);
  const std::vector<ForgetStepModel> expected = {{std::nullopt, "x"},
                                                 {std::nullopt, std::nullopt},
                                                 {F::location, std::nullopt},
                                                 {std::nullopt, std::nullopt},
                                                 {F::password, "2026-01-10"}};
  EXPECT_EQ(*steps, expected);

  // One element that is a string rather than an object fails the whole list, even though the first
  // element is valid.
  auto broken = decodeReply<std::vector<ForgetStepModel>>(R"([{"updateStepId": 8}, "8"])");
  ASSERT_FALSE(broken);
  // The failure stays a decoding error and is not wrapped as a `TalvexError`.
  EXPECT_FALSE(std::dynamic_pointer_cast<const TalvexError>(broken.error())) << "a decoding error, no TalvexError";

  // The mail record is read from the "value" key; a reply with only "email" fails to decode.
  EXPECT_FALSE(decodeReply<GetDefaultMailResponseModel>(R"({"email": "a@b.c"})"));
  auto mail = decodeReply<GetDefaultMailResponseModel>(R"({"value": "a@b.c"})");
  ASSERT_TRUE(mail);
  EXPECT_EQ(mail->value, "a@b.c");
}

TEST(ForgetRecordsTest, TheListDropsStepsWithoutAKindAndAddsTheDeviceStepWhenMissing) {
  using Steps = std::vector<ForgetStepModel>;
  auto kinds = [](const Steps& steps) {
    // Only the kinds are compared here, so the order of the list can be checked without the dates.
    std::vector<std::optional<F>> seen;
    for (const auto& step : steps) seen.push_back(step.updateStepId);
    return seen;
  };
  const ForgetStepModel device{F::device, "2026-02-01"};
  // The given steps keep their order, and the device step is appended last when it is absent.
  EXPECT_EQ(kinds(ForgetFeatureStepsViewModel::shownSteps({{F::password, {}}, {F::phone, {}}})),
            (std::vector<std::optional<F>>{F::password, F::phone, F::device}));
  // With a device step present, no second one is added, the kindless step is dropped, and the
  // device step keeps its own date.
  EXPECT_EQ(ForgetFeatureStepsViewModel::shownSteps({device, {std::nullopt, "x"}}), (Steps{device}))
      << "no second device card";
  // An empty list still shows the device step.
  EXPECT_EQ(kinds(ForgetFeatureStepsViewModel::shownSteps({})), (std::vector<std::optional<F>>{F::device}));
}

}  // namespace
}  // namespace talvex
