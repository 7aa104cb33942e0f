// The phone step walked by the example host: a wrong code, then the right one typed into the same
// code field, which still holds the wrong one and takes no more digits until they are deleted; and a
// code typed at once after a tap on "resend".
#include <chrono>

#include "compliance_contract/walk_support.h"
#include "platform/dispatch/clock.h"

namespace talvex::testing {
namespace {

using PhoneCodeHostWalkTest = StepWalkTest;

constexpr const char* kValidate = "/onboarding/PhoneInfo/ValidateOTP";
constexpr const char* kSendCode = "/onboarding/PhoneInfo/SendOtp";

// The real steady clock running `speed` times as fast from its creation: the code screen's minute
// of countdown before "resend" passes in a second. The network's time-outs, the gateway's and the
// host's run on the real clock and keep their length.
class FastClock final : public platform::dispatch::Clock {
 public:
  explicit FastClock(int speed) : speed_(speed) {}
  platform::dispatch::TimePoint now() const override {
    return start_ + (std::chrono::steady_clock::now() - start_) * speed_;
  }
  platform::dispatch::TimePoint realTimeFor(platform::dispatch::TimePoint due) const override {
    return start_ + (due - start_) / speed_;
  }

 private:
  const platform::dispatch::TimePoint start_ = std::chrono::steady_clock::now();
  const int speed_;
};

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

// A person who taps "resend" and types the code at once cannot type before the screen has taken the
// tap: the loader covers the code field until the new code is sent, and the code then goes on its
// own, with no tap on "Confirm".
TEST_P(PhoneCodeHostWalkTest, ACodeTypedRightAfterAResendIsSentOnItsOwn) {
  platform::dispatch::ScopedClock fast(std::make_shared<FastClock>(60));
  serve(json::array({step(3, "Phone OTP")}));
  const int exit = walk(json::array({
      json{{"type", {{"id", "phoneNumberTF"}, {"text", "01098765432"}}}},
      json{{"tap", "submitButton"}},
      json{{"popup", "Confirm"}},
      json{{"tap", "resendButton"}},
      json{{"type", {{"id", "otpField"}, {"text", "123456"}}}},
      json{{"tap", "approveButton"}},
      json{{"popup", "Continue"}},
  }));
  ASSERT_EQ(exit, host::kExitSuccess) << diagnostics_.str() << transcript_.str();
  EXPECT_EQ(calls(kSendCode), 2u);
  const auto codes = bodies(kValidate);
  ASSERT_EQ(codes.size(), 1u);
  EXPECT_EQ(codes[0].value("otp", ""), "123456");
}

INSTANTIATE_TEST_SUITE_P(Environments, PhoneCodeHostWalkTest, ::testing::Values("local"));

}  // namespace
}  // namespace talvex::testing
