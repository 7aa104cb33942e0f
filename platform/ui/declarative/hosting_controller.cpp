/*
 * Every query re-evaluates the root view's body and lays it out through tree(), then searches only
 * the shown nodes of that fresh tree, so each answer reflects the state at that moment. The
 * hosting view lists the same text by reaching describe() through its owning controller.
 */
#include "platform/ui/declarative/hosting_controller.h"

#include <sstream>

#include "platform/dispatch/dispatch_queue.h"
#include "platform/ui/declarative/description.h"
#include "platform/ui/declarative/layout.h"
#include "platform/ui/declarative/queries.h"
#include "platform/ui/hit_testing.h"
#include "platform/ui/screen.h"

namespace platform::ui::declarative {
namespace {

// The hosting controller's view: its description lists the hosted tree.
class HostingView final : public UIView {
 public:
  using UIView::UIView;

  std::vector<std::string> describeContent() const override {
    // A view not owned by a hosting controller lists nothing.
    auto host = std::dynamic_pointer_cast<UIHostingController>(owningViewController());
    if (!host) return {};
    std::vector<std::string> lines;
    std::istringstream text(host->describe());
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
  }
};

}  // namespace

CGSize UIHostingController::space() {
  const auto& hosted = view();
  const auto size = hosted->bounds().size;
  // If either dimension is zero, the screen's bounds are used.
  if (size.width > 0 && size.height > 0) return size;
  return UIScreen::bounds().size;
}

Node UIHostingController::tree() {
  dispatch::assertOnMainQueue();
  return layout(rootView_->body(), space());
}

std::optional<Node> UIHostingController::find(std::string_view identifier) {
  // The tree is held in a local because findShown returns a pointer into it; a copy is returned.
  const auto current = tree();
  const auto* found = findShown(current, identifier);
  return found ? std::optional<Node>(*found) : std::nullopt;
}

bool UIHostingController::tap(std::string_view identifier) {
  const auto button = find(identifier);
  // The identifier must name a shown button with an action; a text or image with that identifier
  // gives false.
  if (!button || button->kind != NodeKind::button || !button->action) return false;
  if (!checkTouchReaches(*view())) return false;
  button->action();
  return true;
}

bool UIHostingController::swipe(SwipeDirection direction) {
  const auto current = tree();
  const auto* pager = findShown(current, NodeKind::pager);
  // A tab view without a selection binding cannot be swiped.
  if (!pager || !pager->selection) return false;
  const int selected = selectedPageIndex(*pager);
  if (selected < 0) return false;
  const bool towardsRight = direction == SwipeDirection::left;
  const bool leftToRight = pager->layoutDirection == LayoutDirection::leftToRight;
  // Example: left to right, page 1 shown, a swipe to the left targets page 2; right to left, the
  // same swipe targets page 0.
  const int target = selected + (towardsRight == leftToRight ? 1 : -1);
  if (target < 0 || target >= static_cast<int>(pager->children.size())) return false;
  const auto* tag = pager->children[static_cast<std::size_t>(target)].modifier<Tag>();
  // The binding receives the target page's Tag value if it has one, else the page index.
  pager->selection->set(tag ? tag->value : target);
  return true;
}

std::optional<int> UIHostingController::visiblePage() {
  const auto current = tree();
  const auto* pager = findShown(current, NodeKind::pager);
  if (!pager) return std::nullopt;
  const int selected = selectedPageIndex(*pager);
  return selected < 0 ? std::nullopt : std::optional<int>(selected);
}

std::string UIHostingController::describe() { return describeTree(tree()); }

void UIHostingController::loadView() {
  auto hosted = std::make_shared<HostingView>(UIScreen::bounds());
  hosted->backgroundColor = UIColor::clear();
  setView(std::move(hosted));
}

void UIHostingController::viewDidAppear(bool animated) {
  UIViewController::viewDidAppear(animated);
  // All actions are gathered from one snapshot before any runs, so an action that changes state
  // cannot alter which nodes are visited.
  std::vector<std::function<void()>> actions;
  visitShown(tree(), [&actions](const Node& node) {
    for (const auto& appear : node.all<OnAppear>()) {
      if (appear.action) actions.push_back(appear.action);
    }
    return true;
  });
  for (const auto& action : actions) action();
}

}  // namespace platform::ui::declarative
