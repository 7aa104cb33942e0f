// The view model of the three compliance-check screens (AMLCheckViewModel, CsoCheckViewModel,
// NtraCheckViewModel): runs the check on each `Check` input and publishes `CheckedSuccessfully`
// when the server lets the applicant on.
//
// Every other outcome goes to `error` for the screen's popup, and the loader stays up under it:
// {"status": false} as an AuthError with the text of "IsAmlBlackListed"; a ServerError or an
// AuthError as an AuthError with the same message (the popup then only offers "exit"); another
// TalvexError unchanged; a reply that does not decode as UnExpectedError("unExpectedError"), so
// the applicant can retry or leave. A check sent while one is running is ignored.
//
// Thread contract: inputs on the main queue; replies are handled on the URL session's queue, where
// `isLoading`, `error` and the output are sent.
#ifndef TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_COMPLIANCE_CHECK_COMPLIANCE_CHECK_VIEW_MODEL_H_
#define TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_COMPLIANCE_CHECK_COMPLIANCE_CHECK_VIEW_MODEL_H_

#include <atomic>
#include <memory>
#include <optional>
#include <variant>

#include "TalvexFramework/steps/compliance_contract/compliance_check/compliance_check_repository.h"
#include "TalvexFramework/uikit/base/input_output_view_model.h"
#include "TalvexFramework/uikit/base/request_state_view_model.h"

namespace talvex {

class AppConfigurationsViewModel;

struct ComplianceCheckInput {
  // checkAml, checkCso, checkNTRA.
  struct Check {};
  using Case = std::variant<Check>;
};
struct ComplianceCheckOutput {
  // amlCheckedSuccessfully, csoCheckedSuccessfully, ntraCheckedSuccessfully.
  struct CheckedSuccessfully {};
  using Case = std::variant<CheckedSuccessfully>;
};

class ComplianceCheckViewModel final
    : public RequestStateViewModel,
      public InputOutputViewModel<ComplianceCheckViewModel, ComplianceCheckInput::Case, ComplianceCheckOutput::Case> {
 public:
  ComplianceCheckViewModel(std::shared_ptr<AppConfigurationsViewModel> configurationViewModel,
                           std::shared_ptr<ComplianceCheckUseCase> checkUseCase);

  const std::shared_ptr<AppConfigurationsViewModel>& configurationViewModel() const { return configurationViewModel_; }
  // The screens' error subject stays the one made here.
  void setError(std::optional<TalvexErrorSubject>) override {}

 protected:
  void handle(const ComplianceCheckInput::Case& input) override;

 private:
  void finish(const platform::reactive::Completion& completion);

  const std::shared_ptr<AppConfigurationsViewModel> configurationViewModel_;
  const std::shared_ptr<ComplianceCheckUseCase> checkUseCase_;
};
using AMLCheckViewModel = ComplianceCheckViewModel;
using CsoCheckViewModel = ComplianceCheckViewModel;
using NtraCheckViewModel = ComplianceCheckViewModel;

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_COMPLIANCE_CHECK_COMPLIANCE_CHECK_VIEW_MODEL_H_
