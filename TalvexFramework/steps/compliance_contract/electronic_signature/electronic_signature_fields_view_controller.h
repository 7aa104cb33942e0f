// The electronic-signature application's missing data: the scene
// "ElectronicSignatureFieldsViewController" of "ElectronicSignatureStoryboard", pushed by the
// selection screen with `fieldsList`. One text field per listed field (e-mail, national ID, phone),
// each with its validator; "Continue" shows the first invalid field's message (national ID, then
// phone, then e-mail) or submits, and a recorded application hands over to the step engine.
// The navigation bar shows no back button.
//
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_ELECTRONIC_SIGNATURE_ELECTRONIC_SIGNATURE_FIELDS_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_ELECTRONIC_SIGNATURE_ELECTRONIC_SIGNATURE_FIELDS_VIEW_CONTROLLER_H_

#include <memory>
#include <optional>
#include <vector>

#include "TalvexFramework/steps/compliance_contract/electronic_signature/electronic_signature_fields_view_model.h"
#include "TalvexFramework/uikit/base/base_view_controller.h"
#include "TalvexFramework/uikit/controls/custom_button.h"
#include "TalvexFramework/uikit/controls/text_field/custom_text_field.h"
#include "platform/reactive/passthrough_subject.h"

namespace talvex {

class ElectronicSignatureFieldsViewController : public BaseViewController {
 public:
  // Resolves "InsertElectronicSignatureUseCase" from the registry (missing: fatal trap).
  ElectronicSignatureFieldsViewController();

  std::weak_ptr<CustomButton> approveButton;
  std::weak_ptr<CustomTextField> emailTF;
  std::weak_ptr<CustomTextField> phoneTF;
  std::weak_ptr<CustomTextField> nationalIdTF;
  std::weak_ptr<platform::ui::UIView> emailView;
  std::weak_ptr<platform::ui::UIView> phoneView;
  std::weak_ptr<platform::ui::UIView> nationalIdView;
  // The fields to ask for, set before the screen is pushed.
  std::optional<std::vector<ESignatureFields>> fieldsList;

  const std::shared_ptr<ElectronicSignatureFieldsViewModel>& screenViewModel() const { return screenViewModel_; }

  void loadView() override;
  void viewDidLoad() override;
  void bind() override;
  void approveButtonAction();

 private:
  void setupFields();

  const std::shared_ptr<ElectronicSignatureFieldsViewModel> screenViewModel_;
  const platform::reactive::PassthroughSubject<ElectronicSignatureFieldsInput::Case> input_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_ELECTRONIC_SIGNATURE_ELECTRONIC_SIGNATURE_FIELDS_VIEW_CONTROLLER_H_
