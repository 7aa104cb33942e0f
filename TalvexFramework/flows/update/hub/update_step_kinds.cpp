/*
 * Maps each TalvexUpdateTypes value to a title key, an icon name and a screen name through one
 * fixed table. It also turns a type into a view controller, either from the storyboard the table
 * names or from a maker registered at run time under the screen's class name. Localized titles are
 * built once per type and cached behind a mutex. The maker registry is a heap singleton guarded by
 * its own mutex.
 */
#include "TalvexFramework/flows/update/hub/update_step_kinds.h"

#include <array>
#include <map>
#include <mutex>

#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/bundle/storyboards.h"
#include "TalvexFramework/core/localization/localized.h"
#include "platform/ui/storyboard.h"

namespace talvex {

namespace {

// When storyboard is null, updateTypeViewController looks up screenName among the registered
// makers instead.
struct Kind {
  const char* titleKey;
  const char* iconName;
  const char* screenName;
  StoryboardPtr (*storyboard)();  // nullptr: a nib screen
};

const Kind& kindOf(TalvexUpdateTypes type) {
  // Row order is the contract: row i serves the type whose rawValue is i + 1, so reordering rows
  // or the enumeration mismatches every title, icon and screen.
  static const std::array<Kind, 8> kinds{{
      {"updateNationalId", "idCardIcon", "UpdateNationalIdPreScanViewController", &updateNationalIdStoryboard},
      {"updatePassport", "passportIcon", "UpdatePassportPreScanViewController", &updatePassportStoryboard},
      {"updatePhone", "mobileIcon", "UpdateManageMobileNumbersViewController", &updateMobileVerificationStoryboard},
      {"updateEmail", "mailIcon", "UpdateManageEmailsViewController", &updateEmailVerificationStoryboard},
      {"updateDevice", "deviceIdIcon", "UpdateDeviceUDIDViewController", nullptr},
      {"updateLocation", "addressIcon", "UpdateDeviceLocationViewController", nullptr},
      {"updateSecurityQuestion", "answerIcon", "UpdateSecurityQuestionsViewController", nullptr},
      {"updatePassword", "lockIcon", "UpdatePasswordViewController", nullptr},
  }};
  // Precondition: rawValue(type) is between 1 and 8; std::array's operator[] does no bounds check.
  return kinds[static_cast<std::size_t>(rawValue(type) - 1)];
}

struct NibScreens {
  std::mutex mutex;
  std::map<std::string, std::function<std::shared_ptr<platform::ui::UIViewController>()>, std::less<>> makers;
};

NibScreens& nibScreens() {
  // Allocated and never deleted, so the registry stays usable during static destruction, whatever
  // the order in which statics are torn down.
  static auto* screens = new NibScreens();
  return *screens;
}

}  // namespace

std::string updateTypeTitle(TalvexUpdateTypes type) {
  // Each title is looked up once, on first use, and kept.
  static std::mutex mutex;
  // Cached for the process's life, so a title localized once does not change if the language
  // changes later.
  static std::map<TalvexUpdateTypes, std::string> titles;
  // The lock is held across the localized call, so concurrent first lookups wait on each other and
  // each type is inserted only once.
  const std::lock_guard lock(mutex);
  auto found = titles.find(type);
  if (found == titles.end()) found = titles.emplace(type, localized(kindOf(type).titleKey)).first;
  return found->second;
}

const char* updateTypeIconName(TalvexUpdateTypes type) { return kindOf(type).iconName; }

const char* updateTypeScreenName(TalvexUpdateTypes type) { return kindOf(type).screenName; }

void registerUpdateNibScreen(const std::string& className,
                             std::function<std::shared_ptr<platform::ui::UIViewController>()> maker) {
  auto& screens = nibScreens();
  const std::lock_guard lock(screens.mutex);
  // Registering the same class name again replaces the earlier maker.
  screens.makers[className] = std::move(maker);
}

std::shared_ptr<platform::ui::UIViewController> updateTypeViewController(TalvexUpdateTypes type) {
  const Kind& kind = kindOf(type);
  if (kind.storyboard) {
    const auto storyboard = kind.storyboard();
    // Returns null when the storyboard cannot be loaded or lacks a scene by this name, rather than
    // asking it to build a missing scene.
    if (!storyboard || !storyboard->hasScene(kind.screenName)) return nullptr;
    return storyboard->instantiateViewController(kind.screenName);
  }
  // The maker is copied out under the lock and called after the lock is released, so a maker that
  // itself calls registerUpdateNibScreen does not deadlock on the non-recursive mutex.
  std::function<std::shared_ptr<platform::ui::UIViewController>()> maker;
  {
    auto& screens = nibScreens();
    const std::lock_guard lock(screens.mutex);
    if (auto found = screens.makers.find(kind.screenName); found != screens.makers.end()) maker = found->second;
  }
  // Null when no maker was registered under the screen name.
  return maker ? maker() : nullptr;
}

}  // namespace talvex
