// The update flow's hub: the list of what the applicant may update. The splash screen pushes it
// when an update session has opened. A tap on a row opens the item's update request on the server,
// asks for the method that guards it and pushes that method's verification screen (the gate). A
// list that cannot be loaded leaves the hub with "retry" and "exit" once its message has shown.
// Storyboard "UpdateFeatureStepsStoryBoard", scene "UpdateFeatureStepsViewController"; it resolves
// "GetUpdateConfigurationsUseCase", "GetUpdateAuthenticationTypeUseCase" and
// "InitializeUpdateRequestUseCase" when it is built.
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_FLOWS_UPDATE_UPDATE_FEATURE_STEPS_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_FLOWS_UPDATE_UPDATE_FEATURE_STEPS_VIEW_CONTROLLER_H_

#include <memory>

#include "TalvexFramework/flows/update/hub/update_feature_steps_view_model.h"
#include "TalvexFramework/uikit/base/base_view_controller.h"
#include "TalvexFramework/uikit/controls/talvex_ui_label.h"
#include "platform/reactive/passthrough_subject.h"
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/table_view.h"

namespace talvex {

// The nib that holds the hub's storyboard scene.
inline constexpr const char* kUpdateFeatureStepsSceneNib =
    "UpdateFeatureStepsStoryBoard.UpdateFeatureStepsViewController";

class UpdateFeatureStepsViewController : public BaseViewController,
                                         public platform::ui::UITableViewDataSource,
                                         public platform::ui::UITableViewDelegate {
 public:
  UpdateFeatureStepsViewController();

  // Outlets, set by the scene.
  std::weak_ptr<platform::ui::UITableView> stepsTableView;
  std::weak_ptr<platform::ui::UIImageView> imageV;
  std::weak_ptr<TalvexUILabel> textLbl;
  // Shown only after the list failed to load.
  std::weak_ptr<platform::ui::UIButton> retryButton;
  std::weak_ptr<platform::ui::UIButton> exitButton;

  const std::shared_ptr<UpdateFeatureStepsViewModel>& screenViewModel() const { return screenViewModel_; }

  void loadView() override;
  void viewDidLoad() override;
  void bind() override;
  // Remembers which failure the shown popup reports, for the exit after a failed list.
  void showError(const std::shared_ptr<const TalvexError>& error) override;

  int numberOfRowsInSection(platform::ui::UITableView& tableView, int section) override;
  std::shared_ptr<platform::ui::UITableViewCell> cellForRowAt(platform::ui::UITableView& tableView,
                                                              platform::ui::IndexPath indexPath) override;

  void retryButtonAction();
  void exitButtonAction();

 private:
  void handle(const UpdateFeatureStepsViewModel::Output& output);
  void openAuthenticationScreen(UpdateAuthenticationType type);
  void showListControls(bool shown);

  const platform::reactive::PassthroughSubject<UpdateFeatureStepsViewModel::Input> input_;
  const std::shared_ptr<UpdateFeatureStepsViewModel> screenViewModel_;
  std::shared_ptr<const TalvexError> listFailure_;
  std::shared_ptr<const TalvexError> shownError_;
  bool shownErrorReported_ = false;
};

// Pops the navigation stack of `screen` back to the update hub; nothing is reported to the host.
void popToUpdateFeatureSteps(platform::ui::UIViewController& screen);

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_UPDATE_UPDATE_FEATURE_STEPS_VIEW_CONTROLLER_H_
