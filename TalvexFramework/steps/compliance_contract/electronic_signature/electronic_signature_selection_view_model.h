// The electronic-signature choice: the card the applicant picked, and what confirming it sends.
//
//   selectionChanged{iHaveSignature}; submitTapped -> {"status": 1} -> SubmitDoneSuccessfully
//   skipTapped                                     -> {"status": 3} -> SubmitDoneSuccessfully
//   selectionChanged{applyForSignature}; submitTapped
//       -> the fields the gateway still lacks: the e-mail unless the configured steps hold an e-mail
//          one-time-code step, the phone number unless they hold a phone one, the national ID unless
//          the gateway says the request has one; none left: {"status": 2}, else
//          NavigateToFieldsScreen with applyESignatureFields()
//
// A TalvexError ends the loading and goes to `error`; a failure that is none (an answer that does
// not decode) as UnExpectedError("unExpectedError"). An input that starts a request while one is
// running is ignored.
//
// Thread contract: inputs on the main queue; replies are handled on the URL session's queue.
#ifndef TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_ELECTRONIC_SIGNATURE_ELECTRONIC_SIGNATURE_SELECTION_VIEW_MODEL_H_
#define TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_ELECTRONIC_SIGNATURE_ELECTRONIC_SIGNATURE_SELECTION_VIEW_MODEL_H_

#include <memory>
#include <mutex>
#include <optional>
#include <variant>
#include <vector>

#include "TalvexFramework/steps/compliance_contract/electronic_signature/electronic_signature_repository.h"
#include "TalvexFramework/uikit/base/input_output_view_model.h"
#include "TalvexFramework/uikit/base/request_state_view_model.h"

namespace talvex {

class AppConfigurationsViewModel;

struct ElectronicSignatureSelectionInput {
  struct SelectionChanged {
    ESignatureCases selectionCase;
  };
  struct SubmitTapped {};
  struct SkipTapped {};
  using Case = std::variant<SelectionChanged, SubmitTapped, SkipTapped>;
};

struct ElectronicSignatureSelectionOutput {
  struct SubmitDoneSuccessfully {};
  struct NavigateToFieldsScreen {};
  using Case = std::variant<SubmitDoneSuccessfully, NavigateToFieldsScreen>;
};

class ElectronicSignatureSelectionViewModel final
    : public RequestStateViewModel,
      public InputOutputViewModel<ElectronicSignatureSelectionViewModel, ElectronicSignatureSelectionInput::Case,
                                  ElectronicSignatureSelectionOutput::Case> {
 public:
  ElectronicSignatureSelectionViewModel(
      std::shared_ptr<AppConfigurationsViewModel> configurationViewModel,
      std::shared_ptr<InsertElectronicSignatureUseCase> insertElectronicSignatureUseCase,
      std::shared_ptr<CheckCurrentRequestNationalIdUseCase> checkCurrentRequestNationalIdUseCase);

  const std::shared_ptr<AppConfigurationsViewModel>& configurationViewModel() const { return configurationViewModel_; }
  // The screen's error subject stays the one made here.
  void setError(std::optional<TalvexErrorSubject>) override {}

  // Main queue.
  std::optional<ESignatureCases> currenSelectionCase() const { return currenSelectionCase_; }
  std::optional<bool> haveESignature() const;
  std::optional<std::vector<ESignatureFields>> applyESignatureFields() const;

 protected:
  void handle(const ElectronicSignatureSelectionInput::Case& input) override;

 private:
  void record(ESignatureCases choice);
  void prepareApplication();

  const std::shared_ptr<AppConfigurationsViewModel> configurationViewModel_;
  const std::shared_ptr<InsertElectronicSignatureUseCase> insertElectronicSignatureUseCase_;
  const std::shared_ptr<CheckCurrentRequestNationalIdUseCase> checkCurrentRequestNationalIdUseCase_;
  std::optional<ESignatureCases> currenSelectionCase_;
  mutable std::mutex mutex_;
  std::optional<bool> haveESignature_;
  std::optional<std::vector<ESignatureFields>> applyESignatureFields_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_ELECTRONIC_SIGNATURE_ELECTRONIC_SIGNATURE_SELECTION_VIEW_MODEL_H_
