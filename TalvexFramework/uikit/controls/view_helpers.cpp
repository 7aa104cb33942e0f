/*
 * Thin wrappers over platform view calls. Nib loading looks in the framework bundle and hands back
 * the first top-level object, which addNibContent then sizes to its owner and attaches. Edge
 * pinning and the full-screen root and scroll views are built from the screen bounds at the time
 * of the call.
 */
#include "TalvexFramework/uikit/controls/view_helpers.h"

#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "platform/ui/nib.h"
#include "platform/ui/screen.h"

namespace talvex {

using platform::ui::NSLayoutConstraint;
using platform::ui::UIView;

void addSubviews(UIView& view, const std::vector<std::shared_ptr<UIView>>& subviews) {
  for (const auto& subview : subviews) view.addSubview(subview);
}

std::shared_ptr<UIView> loadFromNib(UIView& owner, std::string_view named) {
  auto bundle = frameworkBundle();
  // The owner is passed as the nib's owner so that instantiating connects its outlets.
  auto topLevel = platform::ui::UINib::named(named, bundle.get())->instantiate(&owner);
  if (topLevel.empty()) return nullptr;
  return topLevel.front();
}

std::shared_ptr<UIView> addNibContent(UIView& owner, std::string_view named) {
  auto content = loadFromNib(owner, named);
  if (!content) return nullptr;
  // Only the frame is set here; no constraints are added to the content.
  content->setFrame(owner.bounds());
  owner.addSubview(content);
  return content;
}

void pinToSuperviewEdges(UIView& view) {
  auto superview = view.superview();
  if (!superview) return;
  // Autoresizing translation must be off, or the mask's own constraints would compete with these
  // four.
  view.translatesAutoresizingMaskIntoConstraints = false;
  NSLayoutConstraint::activate({
      view.leadingAnchor().constraint(superview->leadingAnchor()),
      view.trailingAnchor().constraint(superview->trailingAnchor()),
      view.topAnchor().constraint(superview->topAnchor()),
      view.bottomAnchor().constraint(superview->bottomAnchor()),
  });
}

std::shared_ptr<UIView> nibRootView() {
  // The size is the screen bounds at the time of the call.
  auto root = std::make_shared<UIView>(platform::ui::UIScreen::bounds());
  root->accessibilityIdentifier = "view";
  return root;
}

std::shared_ptr<platform::ui::UIScrollView> formScrollView(UIView& root) {
  auto scroll = named<platform::ui::UIScrollView>("scrollView", platform::ui::UIScreen::bounds());
  root.addSubview(scroll);
  return scroll;
}

}  // namespace talvex
