#include "TalvexFramework/flows/authentication_forget/authentication_nibs.h"

#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/flows/checks/internal/check_nibs.h"

namespace talvex {

void registerAuthenticationNibs() {
  using namespace check_nibs;
  auto bundle = frameworkBundle();
  if (!bundle) return;
  registerCheckNib("PasswordAuthenticationViewController", bundle.get(), passwordCheckNib);
  registerCheckNib("PhoneAuthenticationViewController", bundle.get(),
                   [](ui::UIResponder* owner, const ui::NSCoder& coder) { return codeCheckNib(owner, coder); });
  registerCheckNib("EmailAuthenticationViewController", bundle.get(),
                   [](ui::UIResponder* owner, const ui::NSCoder& coder) { return codeCheckNib(owner, coder); });
  registerCheckNib(
      "SecurityQuestionAuthenticationViewController", bundle.get(),
      [](ui::UIResponder* owner, const ui::NSCoder& coder) { return securityQuestionCheckNib(owner, coder); });
  registerCheckNib("SameUDIDAuthenticationViewController", bundle.get(), silentCheckNib);
  registerCheckNib("NationalIDOrPassportExpirationAuthenticationViewController", bundle.get(), silentCheckNib);
  registerCheckNib("LocationAuthenticationViewController", bundle.get(), silentCheckNib);
  registerCheckNib("FaceAuthenticationViewController", bundle.get(), faceCheckNib);
}

}  // namespace talvex
