#include "TalvexFramework/steps/contact_credentials/mobile_verification/mobile_verification_scenes.h"

#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/bundle/storyboards.h"
#include "TalvexFramework/steps/contact_credentials/mobile_verification/add_mobile_number_view_controller.h"
#include "TalvexFramework/steps/contact_credentials/mobile_verification/manage_mobile_numbers_view_controller.h"
#include "TalvexFramework/steps/contact_credentials/mobile_verification/mobile_otp_verification_view_controller.h"
#include "platform/ui/storyboard.h"

namespace talvex {

// Registers a factory for each of the phone step's three scenes under one storyboard name.
// Instantiating a scene by that name and scene identifier then builds the matching controller.
void registerMobileVerificationScenes() {
  using platform::ui::UIStoryboard;
  // The bundle is fetched once and passed as a raw pointer to every registration.
  const auto bundle = frameworkBundle();
  // Each factory makes a fresh controller on every instantiation. The scene identifiers must match
  // the strings passed to instantiateViewController, such as "ManageMobileNumbersViewController"
  // in pushVerifiedList.
  UIStoryboard::registerScene(kMobileVerificationStoryboardName, bundle.get(), "MobileNumberViewController",
                              [] { return std::make_shared<AddMobileNumberViewController>(); });
  UIStoryboard::registerScene(kMobileVerificationStoryboardName, bundle.get(), "MobileOtpVerificationViewController",
                              [] { return std::make_shared<MobileOtpVerificationViewController>(); });
  UIStoryboard::registerScene(kMobileVerificationStoryboardName, bundle.get(), "ManageMobileNumbersViewController",
                              [] { return std::make_shared<ManageMobileNumbersViewController>(); });
}

}  // namespace talvex
