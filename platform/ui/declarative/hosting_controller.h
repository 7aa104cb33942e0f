// Stand-in for UIHostingController: a screen whose view shows a declarative view (node.h). The
// root view's body is evaluated and laid out afresh at every query, in the view's bounds (the
// screen's bounds while the view has no size yet), so the answers follow the view's state.
//
//   auto host = std::make_shared<UIHostingController>(std::make_shared<OnboardingView>(...));
//   host->tap("skipButton");
//   host->swipe(SwipeDirection::left);   // the next page in a left-to-right layout
//
// The actions of OnAppear modifiers run each time the controller appears, for the nodes shown then.
// Thread contract: main queue only.
#ifndef PLATFORM_UI_DECLARATIVE_HOSTING_CONTROLLER_H_
#define PLATFORM_UI_DECLARATIVE_HOSTING_CONTROLLER_H_

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/declarative/node.h"
#include "platform/ui/view_controller.h"

namespace platform::ui::declarative {

// The way the finger moves across the screen.
enum class SwipeDirection { left, right };

class UIHostingController : public UIViewController {
 public:
  explicit UIHostingController(std::shared_ptr<const View> rootView) : rootView_(std::move(rootView)) {}

  const std::shared_ptr<const View>& rootView() const { return rootView_; }

  // The root view's body laid out in the view's space.
  Node tree();
  // A copy of the first shown node with that accessibility identifier.
  std::optional<Node> find(std::string_view identifier);
  bool isShown(std::string_view identifier) { return find(identifier).has_value(); }
  // A tap: runs the action of the shown button of that identifier once; false when none is shown.
  // A tap while the hosting view is out of reach (hit_testing.h) is reported as impossible input.
  bool tap(std::string_view identifier);
  // Swipes the first shown tab view one page: a swipe to the left brings the page on the right
  // into view (the next page left to right, the previous one right to left). False when there is
  // no page on that side or no tab view is shown.
  bool swipe(SwipeDirection direction);
  // The index of the page that the first shown tab view shows; nullopt when none is shown or it
  // has no pages.
  std::optional<int> visiblePage();
  // describeTree() of the current tree.
  std::string describe();

  void loadView() override;
  void viewDidAppear(bool animated) override;

 private:
  CGSize space();

  std::shared_ptr<const View> rootView_;
};

}  // namespace platform::ui::declarative

#endif  // PLATFORM_UI_DECLARATIVE_HOSTING_CONTROLLER_H_
