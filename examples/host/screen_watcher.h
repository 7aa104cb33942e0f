// Watches what the framework shows over the host's screen, look by look.
//
// The top screen is the top of the framework's navigation stack (or a screen presented over it);
// a CustomPopupVC presented over it is the popup. look() compares with the previous look and gives
// a screen event when another screen came on top, a popup event when another popup came up, and
// the dismissed event once the framework's navigation controller is no longer presented by the
// host screen. A screen with a web view is told once the web view shows its document, or once a
// popup comes up over the screen. A popup going away gives no event of its own.
// Thread contract: main queue only.
#ifndef EXAMPLES_HOST_SCREEN_WATCHER_H_
#define EXAMPLES_HOST_SCREEN_WATCHER_H_

#include <memory>
#include <string>
#include <vector>

#include "TalvexFramework/uikit/base/custom_popup_vc.h"
#include "examples/host/host_event.h"
#include "platform/ui/view_controller.h"

namespace talvex::host {

class ScreenWatcher {
 public:
  // `describeScreens`: fill each screen event with the screen's text description.
  ScreenWatcher(std::shared_ptr<platform::ui::UIViewController> host,
                std::shared_ptr<platform::ui::UIViewController> framework, bool describeScreens);

  std::vector<HostEvent> look();

  // What is on top now (null when the framework is not shown).
  std::shared_ptr<platform::ui::UIViewController> topScreen() const;
  std::shared_ptr<CustomPopupVC> popup() const;
  // The class of the popup when one is up, else of the top screen; empty when nothing is shown.
  std::string topClassName() const;
  // True once the framework was shown and is shown no more (as of the last look).
  bool dismissed() const { return dismissed_; }

  // The event of a popup, from its fields: the texts as the popup shows them.
  static PopupEvent popupEvent(const CustomPopupVC& popup);

 private:
  struct Top {
    std::shared_ptr<platform::ui::UIViewController> screen;
    std::shared_ptr<CustomPopupVC> popup;
  };
  Top top() const;

  std::shared_ptr<platform::ui::UIViewController> host_;
  std::weak_ptr<platform::ui::UIViewController> framework_;
  bool describe_;
  bool shown_ = false;
  bool dismissed_ = false;
  std::weak_ptr<platform::ui::UIViewController> lastScreen_;
  std::weak_ptr<platform::ui::UIViewController> lastPopup_;
};

}  // namespace talvex::host

#endif  // EXAMPLES_HOST_SCREEN_WATCHER_H_
