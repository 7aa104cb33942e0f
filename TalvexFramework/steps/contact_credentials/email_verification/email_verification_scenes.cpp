/*
 * Registers the three e-mail step controllers as scenes of the e-mail storyboard in the framework
 * bundle, so that instantiating a scene by its identifier builds a fresh controller through the
 * matching factory.
 */
#include "TalvexFramework/steps/contact_credentials/email_verification/email_verification_scenes.h"

#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/bundle/storyboards.h"
#include "TalvexFramework/steps/contact_credentials/email_verification/add_email_view_controller.h"
#include "TalvexFramework/steps/contact_credentials/email_verification/email_otp_verification_view_controller.h"
#include "TalvexFramework/steps/contact_credentials/email_verification/manage_emails_view_controller.h"
#include "platform/ui/storyboard.h"

namespace talvex {

void registerEmailVerificationScenes() {
  using platform::ui::UIStoryboard;
  // The bundle is held here for the whole function, and each registration gets only its raw
  // pointer.
  const auto bundle = frameworkBundle();
  // Each factory builds a new controller on every call. The identifier strings must match the ones
  // used at instantiation, such as "AddEmailViewController" in the verified list.
  UIStoryboard::registerScene(kEmailVerificationStoryboardName, bundle.get(), "AddEmailViewController",
                              [] { return std::make_shared<AddEmailViewController>(); });
  UIStoryboard::registerScene(kEmailVerificationStoryboardName, bundle.get(), "EmailOtpVerificationViewController",
                              [] { return std::make_shared<EmailOtpVerificationViewController>(); });
  UIStoryboard::registerScene(kEmailVerificationStoryboardName, bundle.get(), "ManageEmailsViewController",
                              [] { return std::make_shared<ManageEmailsViewController>(); });
}

}  // namespace talvex
