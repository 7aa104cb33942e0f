// The framework's entry.
//
//   talvex::TalvexInitModel model({.tenantId = ..., .tenantSecret = ..., ...});   // throws on bad values
//   auto framework = talvex::Talvex::initViewController(model, hostScreen);
//   hostScreen->present(framework, true, nullptr);
//
// Each call starts a clean session: fonts, portrait orientation, the shared state, the service
// registry and the text tables are set up again, and a new splash screen opens the session with
// the gateway for the record's mode. The host hears of the end through its TalvexCallBack.
// Thread contract: call on the main queue.
#ifndef TALVEXFRAMEWORK_CORE_TALVEX_H_
#define TALVEXFRAMEWORK_CORE_TALVEX_H_

#include <memory>

#include "TalvexFramework/core/config/talvex_init_model.h"
#include "platform/ui/view_controller.h"

namespace talvex {

class Talvex {
 public:
  Talvex() = delete;

  // The framework's navigation controller (full-screen presentation) with the splash screen as
  // its root; an empty plain screen when the splash scene is not the splash screen's class.
  static std::shared_ptr<platform::ui::UIViewController> initViewController(
      TalvexInitModel talvexInitModel, std::shared_ptr<platform::ui::UIViewController> presenterVC);
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_CORE_TALVEX_H_
