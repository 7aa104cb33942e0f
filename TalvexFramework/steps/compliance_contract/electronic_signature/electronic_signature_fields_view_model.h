// The electronic-signature application with the data the gateway still lacks: one validator per
// shown field, and the submission {"status": 2} plus the text of each shown field.
//
// A failed submission ends the loading and goes to `error` (a failure that is no TalvexError as
// UnExpectedError("unExpectedError")); a success keeps the loading up and publishes
// SubmittedSuccessfully. A submission while one is running is ignored.
//
// Thread contract: the validators and inputs on the main queue; replies on the URL session's queue.
#ifndef TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_ELECTRONIC_SIGNATURE_ELECTRONIC_SIGNATURE_FIELDS_VIEW_MODEL_H_
#define TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_ELECTRONIC_SIGNATURE_ELECTRONIC_SIGNATURE_FIELDS_VIEW_MODEL_H_

#include <memory>
#include <optional>
#include <variant>

#include "TalvexFramework/core/validators/email_validator.h"
#include "TalvexFramework/core/validators/national_id_validator.h"
#include "TalvexFramework/core/validators/required_field_validator.h"
#include "TalvexFramework/steps/compliance_contract/electronic_signature/electronic_signature_repository.h"
#include "TalvexFramework/uikit/base/input_output_view_model.h"
#include "TalvexFramework/uikit/base/request_state_view_model.h"

namespace talvex {

class AppConfigurationsViewModel;

struct ElectronicSignatureFieldsInput {
  struct SubmitTapped {};
  using Case = std::variant<SubmitTapped>;
};
struct ElectronicSignatureFieldsOutput {
  struct SubmittedSuccessfully {};
  using Case = std::variant<SubmittedSuccessfully>;
};

class ElectronicSignatureFieldsViewModel final
    : public RequestStateViewModel,
      public InputOutputViewModel<ElectronicSignatureFieldsViewModel, ElectronicSignatureFieldsInput::Case,
                                  ElectronicSignatureFieldsOutput::Case> {
 public:
  ElectronicSignatureFieldsViewModel(
      std::shared_ptr<AppConfigurationsViewModel> configurationViewModel,
      std::shared_ptr<InsertElectronicSignatureUseCase> insertElectronicSignatureUseCase);

  const std::shared_ptr<AppConfigurationsViewModel>& configurationViewModel() const { return configurationViewModel_; }
  // The screen's error subject stays the one made here.
  void setError(std::optional<TalvexErrorSubject>) override {}

  // Set by the screen for the fields it shows; absent fields are left out of the submission.
  std::shared_ptr<EmailValidator> emailValidator;
  std::shared_ptr<RequiredFieldValidator> phoneValidator;
  std::shared_ptr<NationalIdValidator> nationalIdValidator;

 protected:
  void handle(const ElectronicSignatureFieldsInput::Case& input) override;

 private:
  const std::shared_ptr<AppConfigurationsViewModel> configurationViewModel_;
  const std::shared_ptr<InsertElectronicSignatureUseCase> insertElectronicSignatureUseCase_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_ELECTRONIC_SIGNATURE_ELECTRONIC_SIGNATURE_FIELDS_VIEW_MODEL_H_
