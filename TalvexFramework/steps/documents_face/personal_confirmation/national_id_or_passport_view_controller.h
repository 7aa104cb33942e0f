// The document chooser: lets the applicant pick the national ID or the passport when the step
// accepts either, reports the choice to the gateway and pushes that document's pre-scan screen.
// Scene "NationalIdOrPassportViewController" of the storyboard "PersonalConfirmation".
//
// Controls (accessibility ids): the cards "nationalIdBackgroundView" and "passportBackgroundView"
// (tap to choose), "startButton" (continue; nothing happens before a card is chosen).
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_PERSONAL_CONFIRMATION_NATIONAL_ID_OR_PASSPORT_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_PERSONAL_CONFIRMATION_NATIONAL_ID_OR_PASSPORT_VIEW_CONTROLLER_H_

#include <memory>

#include "TalvexFramework/steps/documents_face/personal_confirmation/national_id_or_passport_view_model.h"
#include "TalvexFramework/uikit/base/base_view_controller.h"
#include "TalvexFramework/uikit/controls/custom_button.h"
#include "platform/reactive/passthrough_subject.h"
#include "platform/ui/gesture_recognizer.h"
#include "platform/ui/image_view.h"
#include "platform/ui/label.h"
#include "platform/ui/layer.h"

namespace talvex {

class NationalIdOrPassportViewController : public BaseViewController {
 public:
  // Resolves "SelectPersonaliConfirmationsUseCase" from the registry (fatal trap when missing).
  NationalIdOrPassportViewController();

  void viewDidLoad() override;
  void bind() override;

  void nationalIdClicked();
  void passportClickedClicked();
  void startButtonAction();

  const std::shared_ptr<NationalIdOrPassportViewModel>& screenViewModel() const { return screenViewModel_; }

  std::shared_ptr<CustomButton> startButton;
  std::shared_ptr<platform::ui::UIView> nationalIdBackgroundView;
  std::shared_ptr<platform::ui::UIView> passportBackgroundView;
  std::shared_ptr<platform::ui::UILabel> titleLbl;
  std::shared_ptr<platform::ui::UIView> nationalIdView;
  std::shared_ptr<platform::ui::UIView> passportView;
  std::shared_ptr<platform::ui::UILabel> idTextLbl;
  std::shared_ptr<platform::ui::UILabel> passportTextLbl;
  std::shared_ptr<platform::ui::UILabel> nationalIdDescriptionLbl;
  std::shared_ptr<platform::ui::UILabel> passportDescription;
  std::shared_ptr<platform::ui::UIView> seperatorView;
  std::shared_ptr<platform::ui::UIImageView> nationalIdIconBackground;
  std::shared_ptr<platform::ui::UIImageView> passportIconBackground;
  std::shared_ptr<platform::ui::UIImageView> infoIconImageView;
  std::shared_ptr<platform::ui::UIImageView> passportInfoIconImageView;
  std::shared_ptr<platform::ui::CAShapeLayer> shadowLayer = std::make_shared<platform::ui::CAShapeLayer>();

 private:
  void buildViews();
  void applySelectedStyle(bool isNationalId);
  // Moves shadowLayer, the selection highlight, onto `to` (the chosen card's background).
  void moveSelectionShadow(const std::shared_ptr<platform::ui::UIView>& to);
  void navigateToDocumentScan();

  std::shared_ptr<NationalIdOrPassportViewModel> screenViewModel_;
  platform::reactive::PassthroughSubject<NationalIdOrPassportInput::Value> input_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_PERSONAL_CONFIRMATION_NATIONAL_ID_OR_PASSPORT_VIEW_CONTROLLER_H_
