#include "examples/host/screen_watcher.h"

#include "TalvexFramework/core/localization/localized.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/view_description.h"
#include "platform/ui/web_view.h"

namespace talvex::host {

namespace ui = platform::ui;

namespace {

// Whether `weak` refers to the very object `strong`, even when a later object took the address of
// an earlier one (the control blocks differ).
bool same(const std::weak_ptr<ui::UIViewController>& weak, const std::shared_ptr<ui::UIViewController>& strong) {
  return !weak.owner_before(strong) && !strong.owner_before(weak);
}

const char* typeName(PopupType type) {
  switch (type) {
    case PopupType::success:
      return "success";
    case PopupType::error:
      return "error";
    case PopupType::warning:
      return "warning";
  }
  return "?";
}

// Whether the view shows a web view that has no document yet.
bool waitsForDocument(const ui::UIView& view) {
  if (view.isHidden()) return false;
  if (const auto* web = dynamic_cast<const ui::WKWebView*>(&view); web && !web->pageCount()) return true;
  for (const auto& child : view.subviews()) {
    if (waitsForDocument(*child)) return true;
  }
  return false;
}

}  // namespace

ScreenWatcher::ScreenWatcher(std::shared_ptr<ui::UIViewController> host,
                             std::shared_ptr<ui::UIViewController> framework, bool describeScreens)
    : host_(std::move(host)), framework_(framework), describe_(describeScreens) {}

ScreenWatcher::Top ScreenWatcher::top() const {
  auto framework = framework_.lock();
  if (!framework || host_->presentedViewController() != framework) return {};
  Top top;
  // Walks up the presentations; a screen presented over a popup covers it.
  for (auto current = framework; current; current = current->presentedViewController()) {
    if (auto popup = std::dynamic_pointer_cast<CustomPopupVC>(current)) {
      top.popup = popup;
    } else {
      top.popup = nullptr;
      top.screen = current;
    }
  }
  if (auto navigation = std::dynamic_pointer_cast<ui::UINavigationController>(top.screen))
    top.screen = navigation->topViewController();
  return top;
}

std::shared_ptr<ui::UIViewController> ScreenWatcher::topScreen() const { return top().screen; }

std::shared_ptr<CustomPopupVC> ScreenWatcher::popup() const { return top().popup; }

std::string ScreenWatcher::topClassName() const {
  auto now = top();
  if (now.popup) return now.popup->className();
  return now.screen ? now.screen->className() : std::string();
}

PopupEvent ScreenWatcher::popupEvent(const CustomPopupVC& popup) {
  PopupEvent event{.type = typeName(popup.popupType),
                   .body = localized(popup.bodyText),
                   .buttons = {localized(popup.firstButtonTitle)},
                   .close = popup.hasCloseButton};
  if (popup.secondButtonAction && popup.secondButtonTitle) event.buttons.push_back(localized(*popup.secondButtonTitle));
  return event;
}

std::vector<HostEvent> ScreenWatcher::look() {
  std::vector<HostEvent> events;
  if (dismissed_) return events;
  auto framework = framework_.lock();
  const bool shownNow = framework && host_->presentedViewController() == framework;
  if (!shownNow) {
    if (shown_) {
      dismissed_ = true;
      events.emplace_back(DismissedEvent{});
    }
    return events;
  }
  shown_ = true;
  Top now = top();
  if (now.screen && !same(lastScreen_, now.screen)) {
    // A screen that shows a document is told once the document is there (or a popup came up
    // instead), so that its description holds it.
    if (!now.popup && now.screen->isViewLoaded() && waitsForDocument(*now.screen->view())) return events;
    events.emplace_back(
        ScreenEvent{.screen = now.screen->className(),
                    .description = describe_ ? ui::describeViewController(*now.screen) : std::string()});
  }
  lastScreen_ = now.screen;
  if (now.popup && !same(lastPopup_, now.popup)) events.emplace_back(popupEvent(*now.popup));
  lastPopup_ = now.popup;
  return events;
}

}  // namespace talvex::host
