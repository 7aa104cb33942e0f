// The view-model shape of the step screens: inputs in, one entry point, outputs out, and an input
// subscription that never keeps its view model alive.
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "TalvexFramework/uikit/base/input_output_view_model.h"
#include "platform/reactive/passthrough_subject.h"

namespace talvex {
namespace {

using platform::reactive::Cancellables;
using platform::reactive::PassthroughSubject;

// Inputs are variant alternatives, and handle tells them apart with get_if.
struct SubmitOtp {
  std::string otp;
};
struct ResendOtp {};
using Input = std::variant<SubmitOtp, ResendOtp>;

struct Verified {
  std::string otp;
};
struct Resent {
  int count = 0;
};
using Output = std::variant<Verified, Resent>;

// The class passes itself as the base's first template argument. It only implements handle and
// calls publish once for each output.
class OtpViewModel final : public InputOutputViewModel<OtpViewModel, Input, Output> {
 private:
  // Called once per input, in arrival order; the first test expects outputs in the same order as
  // their inputs.
  void handle(const Input& input) override {
    if (const auto* submit = std::get_if<SubmitOtp>(&input)) {
      publish(Verified{submit->otp});
    } else {
      // Pre-increment, so the first resend reports 1 and the second reports 2.
      publish(Resent{++resent_});
    }
  }
  int resent_ = 0;
};

TEST(InputOutputViewModelTest, EachInputReachesTheEntryPointAndItsOutputsArriveInOrder) {
  PassthroughSubject<Input> input;
  Cancellables screenCancellables;
  auto viewModel = std::make_shared<OtpViewModel>();
  std::vector<std::string> seen;
  // The input subscription goes into the screen's cancellables, and the output sink is stored in
  // the same bag, so both live as long as the screen.
  viewModel->transform(input.eraseToAnyPublisher(), screenCancellables)
      .sink([](const platform::reactive::Completion&) {},
            [&](const Output& output) {
              if (const auto* verified = std::get_if<Verified>(&output)) {
                seen.push_back("verified " + verified->otp);
              } else {
                // Any output that is not Verified is Resent, since the variant has only those two
                // alternatives.
                seen.push_back("resent " + std::to_string(std::get<Resent>(output).count));
              }
            })
      .store(screenCancellables);

  input.send(ResendOtp{});
  input.send(SubmitOtp{"1234"});
  input.send(ResendOtp{});

  EXPECT_EQ(seen, (std::vector<std::string>{"resent 1", "verified 1234", "resent 2"}));
}

TEST(InputOutputViewModelTest, TheInputSubscriptionDoesNotKeepTheViewModel) {
  PassthroughSubject<Input> input;
  Cancellables screenCancellables;
  auto viewModel = std::make_shared<OtpViewModel>();
  std::weak_ptr<OtpViewModel> watched = viewModel;
  int outputs = 0;
  viewModel->transform(input.eraseToAnyPublisher(), screenCancellables)
      .sink([](const platform::reactive::Completion&) {}, [&](const Output&) { ++outputs; })
      .store(screenCancellables);

  // The only strong reference is dropped while screenCancellables still holds the input
  // subscription. The view model must be destroyed anyway, and a later send must produce no
  // output.
  viewModel.reset();
  EXPECT_TRUE(watched.expired());
  input.send(SubmitOtp{"1234"});  // reaches no one
  EXPECT_EQ(outputs, 0);
}

}  // namespace
}  // namespace talvex
