/*
 * Builds the resend countdown: the nib connects the label and then the ring, and connecting the
 * ring calls startCountdown(). That call recolours the ring, starts its 60-second animation and
 * timer, and makes this view the ring's delegate; each tick then updates the label and canReset.
 */
#include "TalvexFramework/uikit/controls/countdown/seconds_loading_view.h"

#include "TalvexFramework/core/appearance/theme_colors.h"
#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/uikit/controls/internal/style.h"
#include "TalvexFramework/uikit/controls/view_helpers.h"
#include "platform/dispatch/dispatch_queue.h"

namespace talvex {

namespace ui = platform::ui;

namespace {

constexpr const char* kNibName = "SecondsLoadingView";

// The nib: a container holding the ring (40 points) with the seconds label centred over it. The
// label is connected before the ring, so it shows "60" from the start.
std::vector<std::shared_ptr<ui::UIView>> countdownNib(ui::UIResponder* owner) {
  // Outlets connect to the owner passed in when the nib is loaded, here the SecondsLoadingView
  // being set up.
  const NibOutlets<SecondsLoadingView> outlets(owner);
  const ui::CGRect box{0, 0, 40, 40};
  auto container = std::make_shared<ui::UIView>(box);
  auto ring = named<CircularProgressView>("circleOnSceneView", box);
  auto label = named<ui::UILabel>("secondsLbl", box);
  label->textAlignment = ui::NSTextAlignment::center;
  addSubviews(*container, {ring, label});
  outlets.connect(&SecondsLoadingView::setSecondsLbl, label);
  outlets.connect(&SecondsLoadingView::setCircleOnSceneView, ring);
  return {container};
}

}  // namespace

std::shared_ptr<SecondsLoadingView> SecondsLoadingView::make(ui::CGRect frame) {
  auto view = std::make_shared<SecondsLoadingView>(frame);
  view->commonInit();
  return view;
}

SecondsLoadingView::SecondsLoadingView(ui::CGRect frame) : UIView(frame) {}

void SecondsLoadingView::commonInit() {
  platform::dispatch::assertOnMainQueue();
  // Registers the nib only on its first use; every later view loads the registered copy.
  registerNibOnce(kNibName, frameworkBundle().get(), countdownNib);
  // If the nib could not be added, the ring is not pinned to this view's edges.
  if (!addNibContent(*this, kNibName)) return;
  auto ring = circleOnSceneView();
  if (!ring) return;
  // The ring is pinned to all four edges, so it takes this view's size and not the 40-point box of
  // the nib.
  ui::NSLayoutConstraint::activate({
      ring->leadingAnchor().constraint(leadingAnchor()),
      ring->trailingAnchor().constraint(trailingAnchor()),
      ring->topAnchor().constraint(topAnchor()),
      ring->bottomAnchor().constraint(bottomAnchor()),
  });
}

// Every connection restarts the countdown from 60, and a ring set to null leaves it unstarted.
void SecondsLoadingView::setCircleOnSceneView(const std::shared_ptr<CircularProgressView>& ring) {
  circleOnSceneView_ = ring;
  startCountdown();
}

void SecondsLoadingView::setSecondsLbl(const std::shared_ptr<ui::UILabel>& label) {
  secondsLbl_ = label;
  if (!label) return;
  label->font = internal::regularFontOfSize(14);
  label->textColor = primaryColor();
}

void SecondsLoadingView::startCountdown() {
  auto ring = circleOnSceneView();
  if (!ring) return;
  // Stops the old timer before the ring is recoloured, so no tick of the earlier count reaches the
  // label in between.
  if (ring->timer) ring->timer->invalidate();
  const auto primary = primaryColor();
  ring->setProgressColor = primary;
  ring->progressLayer->strokeColor = primary;
  ring->setTrackColor = primary.withAlphaComponent(0.4);
  ring->tracklayer->strokeColor = ring->setTrackColor;
  // The arc fills completely (stroke end 1) over 60 seconds while the timer counts 60 whole
  // seconds.
  ring->startProgress(kCountdownSeconds, 1);
  if (auto label = secondsLbl()) label->text = std::to_string(kCountdownSeconds);
  // The ring holds the delegate weakly; shared_from_this needs this view to be owned by a
  // shared_ptr, as make() provides. It is set after the timer starts, which is still before the
  // first tick one second later.
  ring->progressDelegate = std::static_pointer_cast<SecondsLoadingView>(shared_from_this());
  ring->translatesAutoresizingMaskIntoConstraints = false;
}

void SecondsLoadingView::progressUpdated(const std::string& seconds) {
  // Only the text "0" gives true; "59" to "1" give false. The ring stops after reporting "0", so
  // true comes once per countdown.
  if (canReset) canReset(seconds == "0");
  if (auto label = secondsLbl()) label->text = seconds;
}

}  // namespace talvex
