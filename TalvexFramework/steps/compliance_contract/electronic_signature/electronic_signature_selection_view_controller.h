// The electronic-signature choice: the first screen of the e-signature step, the scene
// "ElectronicSignatureSelectionViewController" of the storyboard "ElectronicSignatureStoryboard".
//
// Two cards, "I have signature" and "Apply for signature": a tap picks one (and highlights it);
// "Continue" asks for confirmation in a warning popup whose "Confirm" submits the pick; "Skip"
// records the skip at once. A recorded choice hands over to the onboarding step engine; an
// application that needs data pushes the fields screen with the missing fields.
//
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_ELECTRONIC_SIGNATURE_ELECTRONIC_SIGNATURE_SELECTION_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_ELECTRONIC_SIGNATURE_ELECTRONIC_SIGNATURE_SELECTION_VIEW_CONTROLLER_H_

#include <memory>

#include "TalvexFramework/steps/compliance_contract/electronic_signature/electronic_signature_selection_view_model.h"
#include "TalvexFramework/uikit/base/base_view_controller.h"
#include "TalvexFramework/uikit/controls/custom_button.h"
#include "TalvexFramework/uikit/controls/custom_ui_view.h"
#include "platform/reactive/passthrough_subject.h"
#include "platform/ui/image_view.h"
#include "platform/ui/label.h"
#include "platform/ui/layer.h"

namespace talvex {

class ElectronicSignatureSelectionViewController : public BaseViewController {
 public:
  // Resolves "InsertElectronicSignatureUseCase" and "CheckCurrentRequestNationalIdUseCase" from
  // the registry (missing: fatal trap).
  ElectronicSignatureSelectionViewController();

  // Outlets, set by the scene's view.
  std::weak_ptr<CustomButton> startButton;
  std::weak_ptr<CustomButton> skipButton;
  std::weak_ptr<platform::ui::UIView> haveSignatureBackgroundView;
  std::weak_ptr<platform::ui::UIView> applyForSignatureBackgroundView;
  std::weak_ptr<CustomUIView> haveSignatureView;
  std::weak_ptr<CustomUIView> applyForSignatureView;
  std::weak_ptr<platform::ui::UILabel> titleLbl;
  std::weak_ptr<platform::ui::UILabel> idTextLbl;
  std::weak_ptr<platform::ui::UILabel> passportTextLbl;
  std::weak_ptr<platform::ui::UILabel> nationalIdDescriptionLbl;
  std::weak_ptr<platform::ui::UILabel> passportDescription;
  std::weak_ptr<platform::ui::UIView> seperatorView;
  std::weak_ptr<platform::ui::UIImageView> infoIconImageView;
  std::weak_ptr<platform::ui::UIImageView> passportInfoIconImageView;
  std::weak_ptr<platform::ui::UIImageView> nationalIdIconBackground;
  std::weak_ptr<platform::ui::UIImageView> passportIconBackground;
  // One shadow for both cards, under the picked one.
  const std::shared_ptr<platform::ui::CAShapeLayer> shadowLayer = std::make_shared<platform::ui::CAShapeLayer>();

  const std::shared_ptr<ElectronicSignatureSelectionViewModel>& screenViewModel() const { return screenViewModel_; }

  void loadView() override;
  void viewDidLoad() override;
  void bind() override;

  // Actions.
  void haveSignatureClicked();
  void applyForSignatureClicked();
  void startButtonAction();
  void skipButtonAction();

 private:
  void setupUI();
  void highlight(bool haveSignature);
  void handle(const ElectronicSignatureSelectionOutput::Case& output);

  const std::shared_ptr<ElectronicSignatureSelectionViewModel> screenViewModel_;
  const platform::reactive::PassthroughSubject<ElectronicSignatureSelectionInput::Case> input_;
};

// Registers the scenes "ElectronicSignatureSelectionViewController" and
// "ElectronicSignatureFieldsViewController" of "ElectronicSignatureStoryboard".
void registerElectronicSignatureScenes();

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_ELECTRONIC_SIGNATURE_ELECTRONIC_SIGNATURE_SELECTION_VIEW_CONTROLLER_H_
