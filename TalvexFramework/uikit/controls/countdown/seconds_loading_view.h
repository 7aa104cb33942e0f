// SecondsLoadingView: the resend countdown beside a one-time-code field. A ring that fills over 60
// seconds with the remaining seconds in it; `canReset` tells the owner at every tick whether the
// count has reached 0 (the owner then enables its resend button).
//
// Made with make() (in code or by a screen's nib): it loads the nib "SecondsLoadingView" of the
// framework bundle with itself as owner, which connects the label and the ring and so starts the
// countdown. Call startCountdown() again whenever a new code was sent.
//
//   auto seconds = SecondsLoadingView::make({0, 0, 40, 40});
//   seconds->canReset = [weak](bool canReset) { ... };
//
// Thread contract: main queue only. The ring's timer holds the ring weakly, and the ring holds this
// view weakly: a countdown whose view is gone does nothing more.
#ifndef TALVEXFRAMEWORK_UIKIT_CONTROLS_COUNTDOWN_SECONDS_LOADING_VIEW_H_
#define TALVEXFRAMEWORK_UIKIT_CONTROLS_COUNTDOWN_SECONDS_LOADING_VIEW_H_

#include <functional>
#include <memory>
#include <string>

#include "TalvexFramework/uikit/controls/countdown/circular_progress_view.h"
#include "platform/ui/label.h"

namespace talvex {

class SecondsLoadingView : public platform::ui::UIView, public CircularProgressViewDelegate {
 public:
  // The countdown's full length in seconds.
  static constexpr int kCountdownSeconds = 60;

  // Creates the view and loads its nib (which starts the countdown).
  static std::shared_ptr<SecondsLoadingView> make(platform::ui::CGRect frame = {});
  explicit SecondsLoadingView(platform::ui::CGRect frame);  // use make()

  // Outlets. Connecting the ring starts the countdown; connecting the label styles it (regular
  // font 14, primary colour).
  std::shared_ptr<CircularProgressView> circleOnSceneView() const { return circleOnSceneView_.lock(); }
  void setCircleOnSceneView(const std::shared_ptr<CircularProgressView>& ring);
  std::shared_ptr<platform::ui::UILabel> secondsLbl() const { return secondsLbl_.lock(); }
  void setSecondsLbl(const std::shared_ptr<platform::ui::UILabel>& label);

  // Called at every tick: true when the count shown is "0", false otherwise.
  std::function<void(bool)> canReset;

  // (Re)starts from 60: stops the running timer, colours the ring (arc in the primary colour, track
  // at alpha 0.4), restarts the arc and the timer, shows "60". canReset is not called here.
  void startCountdown();

  // The ring's tick: canReset, then the label shows `seconds`.
  void progressUpdated(const std::string& seconds) override;

 private:
  void commonInit();

  std::weak_ptr<CircularProgressView> circleOnSceneView_;
  std::weak_ptr<platform::ui::UILabel> secondsLbl_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_UIKIT_CONTROLS_COUNTDOWN_SECONDS_LOADING_VIEW_H_
