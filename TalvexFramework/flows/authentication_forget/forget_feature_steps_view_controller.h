// The forget flow's list of steps: a grid of cards, one per step the server offers, under an
// explaining text. A card opens the identity check for its kind; the exit button closes the
// framework. The base screen returns here when a forget step succeeds.
//
// Built over the nib "ForgetFeatureStepsViewController" of the framework bundle (registered by
// registerForgetScreens()); the start-up pushes it once the forget session token is stored.
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_FEATURE_STEPS_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_FEATURE_STEPS_VIEW_CONTROLLER_H_

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TalvexFramework/flows/authentication_forget/forget_feature_steps_view_model.h"
#include "TalvexFramework/uikit/base/base_view_controller.h"
#include "TalvexFramework/uikit/base/forget_flow_return.h"
#include "TalvexFramework/uikit/controls/talvex_buttons.h"
#include "TalvexFramework/uikit/controls/talvex_ui_label.h"
#include "platform/reactive/passthrough_subject.h"
#include "platform/ui/collection_view.h"
#include "platform/ui/image_view.h"

namespace talvex {

class ForgetFeatureStepsViewController final : public BaseViewController,
                                               public ForgetFlowReturnScreen,
                                               public platform::ui::UICollectionViewDataSource,
                                               public platform::ui::UICollectionViewDelegate {
 public:
  // ForgetFeatureStepsViewController("ForgetFeatureStepsViewController", frameworkBundle())
  ForgetFeatureStepsViewController(std::optional<std::string> nibName,
                                   std::shared_ptr<const platform::foundation::Bundle> bundle);

  // Outlets.
  std::weak_ptr<TalvexCustomButton> exitButton;
  std::weak_ptr<TalvexUILabel> textLbl;
  std::weak_ptr<platform::ui::UIImageView> imageV;
  std::weak_ptr<platform::ui::UIView> collectionViewContainer;

  const std::shared_ptr<ForgetFeatureStepsViewModel>& screenViewModel() const { return screenViewModel_; }
  const std::shared_ptr<platform::ui::UICollectionView>& collectionView() const { return collectionView_; }

  void viewDidLoad() override;
  void bind() override;

  // Actions.
  void exitButtonAction();
  void dismissKeyboard();

  // The grid.
  int numberOfItemsInSection(platform::ui::UICollectionView&, int section) override;
  std::shared_ptr<platform::ui::UICollectionViewCell> cellForItemAt(platform::ui::UICollectionView& collectionView,
                                                                    platform::ui::IndexPath indexPath) override;
  std::optional<platform::ui::CGSize> sizeForItemAt(platform::ui::UICollectionView&,
                                                    const platform::ui::UICollectionViewFlowLayout&,
                                                    platform::ui::IndexPath indexPath) override;
  void didSelectItemAt(platform::ui::UICollectionView&, platform::ui::IndexPath indexPath) override;

 private:
  void setupGrid();

  platform::reactive::PassthroughSubject<ForgetStepsInput::Type> input_;
  std::shared_ptr<ForgetFeatureStepsViewModel> screenViewModel_;
  std::shared_ptr<platform::ui::UICollectionView> collectionView_;
  // The steps the grid shows, copied on the main queue from the view model's output.
  std::optional<std::vector<ForgetStepModel>> shownSteps_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_FEATURE_STEPS_VIEW_CONTROLLER_H_
