// Fixture for the framework's controls: the UI fixture (manual clock, main run loop, window) inside
// an English onboarding session with the bundle's colours, and empty animation and haptics logs.
#ifndef TESTS_UIKIT_CONTROLS_TEST_SUPPORT_H_
#define TESTS_UIKIT_CONTROLS_TEST_SUPPORT_H_

#include "TalvexFramework/core/config/talvex_init_model.h"
#include "TalvexFramework/core/localization/talvex_localizations.h"
#include "TalvexFramework/core/state/globales.h"
#include "platform/ui/animation.h"
#include "platform/ui/feedback_generator.h"
#include "tests/uikit/uikit_test_support.h"

namespace talvex::testing {

class FrameworkControlsTest : public platform::ui::testing::UIKitTest {
 protected:
  FrameworkControlsTest() {
    const TalvexInitModel model({.tenantId = "tenant",
                                 .tenantSecret = "secret",
                                 .localizationCode = LocalizationEnum::en,
                                 .talvexMode = TalvexMode::onboarding,
                                 .isEgyptionNationalId = true});
    Globales::shared().setTalvexInitModel(model);
    TalvexLocalizations::shared().setLanguage(LocalizationEnum::en);
    platform::ui::AnimationLog::reset();
    platform::ui::HapticsLog::reset();
  }
  ~FrameworkControlsTest() override { Globales::shared().setTalvexInitModel(std::nullopt); }
};

}  // namespace talvex::testing

#endif  // TESTS_UIKIT_CONTROLS_TEST_SUPPORT_H_
