// The root screen of the framework's navigation controller: the two logos and the "Sponsored by"
// caption in the host's colours while its view model opens the session; a failed start-up as a
// popup ("retry" and "exit", or "exit" alone for an AuthError); and, when the view model publishes
// the mode, the push of that mode's first screen. It stays at the bottom of the stack.
//
// The scene "SplashViewController" of the storyboard "SplashScreenViewController" in the framework
// bundle (registerSplashScenes()); the entry sets splashViewModel before the screen is shown.
// Thread contract: main queue only; the view model's subjects are received on the main queue.
#ifndef TALVEXFRAMEWORK_APP_SPLASH_SPLASH_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_APP_SPLASH_SPLASH_VIEW_CONTROLLER_H_

#include <memory>

#include "TalvexFramework/core/config/talvex_mode.h"
#include "TalvexFramework/uikit/base/base_view_controller.h"
#include "platform/ui/image_view.h"
#include "platform/ui/label.h"
#include "platform/ui/storyboard.h"

namespace talvex {

class SplashScreenViewModel;

inline constexpr const char* kSplashStoryboardName = "SplashScreenViewController";
inline constexpr const char* kSplashSceneIdentifier = "SplashViewController";

class SplashViewController : public BaseViewController {
 public:
  using BaseViewController::BaseViewController;

  // Outlets, set when the view loads.
  std::weak_ptr<platform::ui::UIImageView> talvexLogo;
  std::weak_ptr<platform::ui::UIImageView> talvexSecondLogo;
  std::shared_ptr<platform::ui::UIView> backgroundView;
  std::weak_ptr<platform::ui::UILabel> sponsoredByLbl;

  std::shared_ptr<SplashScreenViewModel> splashViewModel;

  void loadView() override;
  void viewDidLoad() override;

  // Shows the error, binds the navigation and starts the session.
  void bind() override;
  // The splash screen never shows the base's loader.
  void bindLoading() override {}
  void bindError() override;
  bool hasOwnWayOn() const override { return false; }

  void setupUI();
  void handleError(const std::shared_ptr<const TalvexError>& error);
  void navigate(TalvexMode mode);

 private:
  template <class Screen>
  void pushStoryboardScreen(const std::shared_ptr<const platform::ui::UIStoryboard>& storyboard, const char* scene);
  void navigateOnboarding();
  void navigateAuthentication();
};

// Registers the splash scene in the framework bundle's storyboard (idempotent).
void registerSplashScenes();

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_APP_SPLASH_SPLASH_VIEW_CONTROLLER_H_
