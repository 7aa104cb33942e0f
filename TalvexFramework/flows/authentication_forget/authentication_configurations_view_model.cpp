#include "TalvexFramework/flows/authentication_forget/authentication_configurations_view_model.h"

#include <string>

#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/flows/authentication_forget/email_authentication_view_controller.h"
#include "TalvexFramework/flows/authentication_forget/face_authentication_view_controller.h"
#include "TalvexFramework/flows/authentication_forget/location_authentication_view_controller.h"
#include "TalvexFramework/flows/authentication_forget/national_id_or_passport_expiration_authentication_view_controller.h"
#include "TalvexFramework/flows/authentication_forget/password_authentication_view_controller.h"
#include "TalvexFramework/flows/authentication_forget/phone_authentication_view_controller.h"
#include "TalvexFramework/flows/authentication_forget/same_udid_authentication_view_controller.h"
#include "TalvexFramework/flows/authentication_forget/security_question_authentication_view_controller.h"
#include "TalvexFramework/flows/checks/authentication_step_view_model.h"
#include "TalvexFramework/networking/errors/talvex_error.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/nib.h"

namespace talvex {
namespace {

using ScreenPtr = std::shared_ptr<platform::ui::UIViewController>;

// The screen over its nib, named after its class; null when the nib is not registered.
template <class T>
ScreenPtr fromNib(const char* nib) {
  auto bundle = frameworkBundle();
  if (!platform::ui::UINib::exists(nib, bundle.get())) return nullptr;
  return std::make_shared<T>(std::string(nib), std::move(bundle));
}

// Whether the kind opens a screen: every kind but the AML and electronic-signature checks.
bool hasScreen(AuthenticationStepType type) {
  return type != AuthenticationStepType::authenticateAML && type != AuthenticationStepType::checkElectronicSignature;
}

// The screen of a kind that has one, with whether it has one.
std::pair<ScreenPtr, bool> stepScreen(AuthenticationStepType type) {
  switch (type) {
    case AuthenticationStepType::checkUserFace:
      return {fromNib<FaceAuthenticationViewController>("FaceAuthenticationViewController"), true};
    case AuthenticationStepType::checkUserEmail:
      return {fromNib<EmailAuthenticationViewController>("EmailAuthenticationViewController"), true};
    case AuthenticationStepType::checkUserPhone:
      return {fromNib<PhoneAuthenticationViewController>("PhoneAuthenticationViewController"), true};
    case AuthenticationStepType::checkUserPassword:
      return {fromNib<PasswordAuthenticationViewController>("PasswordAuthenticationViewController"), true};
    case AuthenticationStepType::checkUserSecurityQuestions:
      return {fromNib<SecurityQuestionAuthenticationViewController>("SecurityQuestionAuthenticationViewController"),
              true};
    case AuthenticationStepType::checkNationalIdExpirationDate:
      return {fromNib<NationalIDOrPassportExpirationAuthenticationViewController>(
                  "NationalIDOrPassportExpirationAuthenticationViewController"),
              true};
    case AuthenticationStepType::authenticateUsingTheSameIMEI:
      return {fromNib<SameUDIDAuthenticationViewController>("SameUDIDAuthenticationViewController"), true};
    case AuthenticationStepType::authenticateUsingTheSameLocation:
      return {fromNib<LocationAuthenticationViewController>("LocationAuthenticationViewController"), true};
    case AuthenticationStepType::authenticateAML:
    case AuthenticationStepType::checkElectronicSignature:
      break;
  }
  return {nullptr, false};
}

}  // namespace

std::vector<AuthenticationStepModel> AuthenticationConfigurationsViewModel::configurationSteps() const {
  std::lock_guard lock(mutex_);
  return configurationSteps_;
}
void AuthenticationConfigurationsViewModel::setConfigurationSteps(std::vector<AuthenticationStepModel> steps) {
  std::lock_guard lock(mutex_);
  configurationSteps_ = std::move(steps);
}
std::vector<AuthenticationStepModel> AuthenticationConfigurationsViewModel::dynamicSteps() const {
  std::lock_guard lock(mutex_);
  return dynamicSteps_;
}
void AuthenticationConfigurationsViewModel::setDynamicSteps(std::vector<AuthenticationStepModel> steps) {
  std::lock_guard lock(mutex_);
  dynamicSteps_ = std::move(steps);
}

bool AuthenticationConfigurationsViewModel::navigateToNextStep(const ScreenPtr& from) {
  AuthenticationStepType type{};
  {
    // Steps that open no screen (kinds 9 and 10, a step without a kind) are passed over at once,
    // so that the applicant is never left on a screen whose check has already passed. The step
    // shown is taken off the list before anything is shown, so that a screen's own lifecycle never
    // sees it still listed.
    std::lock_guard lock(mutex_);
    while (true) {
      if (dynamicSteps_.empty()) return true;
      const AuthenticationStepModel step = dynamicSteps_.front();
      dynamicSteps_.erase(dynamicSteps_.begin());
      if (step.stepType && hasScreen(*step.stepType)) {
        type = *step.stepType;
        break;
      }
    }
  }
  auto screen = stepScreen(type).first;
  if (!screen) {
    // The step's screen is not part of this build: the applicant is told instead of being left
    // without a way on.
    if (auto base = std::dynamic_pointer_cast<BaseViewController>(from)) {
      base->showError(std::make_shared<const UnExpectedError>("unExpectedError"));
    }
    return false;
  }
  if (auto navigation = from ? from->navigationController() : nullptr) navigation->pushViewController(screen, true);
  return false;
}

std::shared_ptr<AuthenticationConfigurationsViewModel> resolvedAuthenticationEngine() {
  return DIContainer::shared().resolve<AuthenticationConfigurationsViewModel>("AuthenticationConfigurationsViewModel");
}

}  // namespace talvex
