// The phone step walked by the example host: a wrong code, then the right one typed into the same
// code field, which still holds the wrong one and takes no more digits until they are deleted.
#include "compliance_contract/walk_support.h"

namespace talvex::testing {
namespace {

using PhoneCodeHostWalkTest = StepWalkTest;

constexpr const char* kValidate = "/onboarding/PhoneInfo/ValidateOTP";

// Typing into the full field is refused, and the host says so.
TEST_P(PhoneCodeHostWalkTest, AFullCodeFieldRefusesMoreDigitsAndTheHostNamesTheRefusal) {
  serve(json::array({step(3, "Phone OTP")}));
  const int exit = walk(json::array({
      json{{"type", {{"id", "phoneNumberTF"}, {"text", "01098765432"}}}},
      json{{"tap", "submitButton"}},
      json{{"popup", "Confirm"}},
      json{{"type", {{"id", "otpField"}, {"text", "111111"}}}},
      json{{"popup", "Done"}},
      json{{"type", {{"id", "otpField"}, {"text", "7"}}}},
  }));
  EXPECT_EQ(exit, host::kExitUsage) << diagnostics_.str();
  EXPECT_NE(diagnostics_.str().find("otpField"), std::string::npos) << diagnostics_.str();
  EXPECT_NE(diagnostics_.str().find("refused the text"), std::string::npos) << diagnostics_.str();
}

TEST_P(PhoneCodeHostWalkTest, AfterAWrongCodeTheHostDeletesItAndTypesTheNextOne) {
  serve(json::array({step(3, "Phone OTP")}));
  const int exit = walk(json::array({
      json{{"type", {{"id", "phoneNumberTF"}, {"text", "01098765432"}}}},
      json{{"tap", "submitButton"}},
      json{{"popup", "Confirm"}},
      json{{"type", {{"id", "otpField"}, {"text", "111111"}}}},
      json{{"popup", "Done"}},
      json{{"type", {{"id", "otpField"}, {"text", "\b\b\b\b\b\b123456"}}}},
      json{{"tap", "approveButton"}},
      json{{"popup", "Continue"}},
  }));
  ASSERT_EQ(exit, host::kExitSuccess) << diagnostics_.str() << transcript_.str();
  const auto codes = bodies(kValidate);
  ASSERT_EQ(codes.size(), 2u);
  EXPECT_EQ(codes[0].value("otp", ""), "111111");
  EXPECT_EQ(codes[1].value("otp", ""), "123456");
}

INSTANTIATE_TEST_SUITE_P(Environments, PhoneCodeHostWalkTest, ::testing::Values("local"));

}  // namespace
}  // namespace talvex::testing
