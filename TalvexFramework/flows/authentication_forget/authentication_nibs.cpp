/*
 * Registers in the framework bundle the nibs of the eight authentication step screens, each under
 * its screen class name, so that the step engine can find a screen's nib before it pushes that
 * screen.
 */
#include "TalvexFramework/flows/authentication_forget/authentication_nibs.h"

#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/flows/checks/internal/check_nibs.h"
#include "TalvexFramework/uikit/controls/view_helpers.h"

namespace talvex {

void registerAuthenticationNibs() {
  using namespace check_nibs;
  auto bundle = frameworkBundle();
  // Without a framework bundle nothing is registered, and the engine then pushes none of these
  // screens.
  if (!bundle) return;
  registerNibOnce("PasswordAuthenticationViewController", bundle.get(), passwordCheckNib);
  // The phone and e-mail code screens are both built by codeCheckNib, so a change there affects
  // both.
  registerNibOnce("PhoneAuthenticationViewController", bundle.get(),
                  [](ui::UIResponder* owner, const ui::NSCoder& coder) { return codeCheckNib(owner, coder); });
  registerNibOnce("EmailAuthenticationViewController", bundle.get(),
                  [](ui::UIResponder* owner, const ui::NSCoder& coder) { return codeCheckNib(owner, coder); });
  registerNibOnce(
      "SecurityQuestionAuthenticationViewController", bundle.get(),
      [](ui::UIResponder* owner, const ui::NSCoder& coder) { return securityQuestionCheckNib(owner, coder); });
  // Three screens share silentCheckNib. Each name string must match its screen class name exactly,
  // because the engine looks nibs up by class name.
  registerNibOnce("SameUDIDAuthenticationViewController", bundle.get(), silentCheckNib);
  registerNibOnce("NationalIDOrPassportExpirationAuthenticationViewController", bundle.get(), silentCheckNib);
  registerNibOnce("LocationAuthenticationViewController", bundle.get(), silentCheckNib);
  registerNibOnce("FaceAuthenticationViewController", bundle.get(), faceCheckNib);
}

}  // namespace talvex
