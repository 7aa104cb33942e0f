/*
 * Maps each framework storyboard name to the storyboard of that name in the framework bundle. The
 * name is registered again on every read, so scenes added since an earlier read are found. The
 * thirteen accessors share one helper and differ only in the name they pass.
 */
#include "TalvexFramework/core/bundle/storyboards.h"

#include "TalvexFramework/core/bundle/framework_bundle.h"

namespace talvex {
namespace {

using platform::ui::UIStoryboard;

// With no framework bundle, registration is skipped and named() is passed a null bundle pointer.
// The local shared_ptr keeps the bundle alive across both calls, so the raw get() pointers stay
// valid.
StoryboardPtr frameworkStoryboard(const char* name) {
  auto bundle = frameworkBundle();
  if (bundle) UIStoryboard::registerStoryboard(name, bundle.get());
  return UIStoryboard::named(name, bundle.get());
}

}  // namespace

StoryboardPtr tutorialStoryboard() { return frameworkStoryboard(kTutorialStoryboardName); }
StoryboardPtr personalConfirmationStoryboard() { return frameworkStoryboard(kPersonalConfirmationStoryboardName); }
StoryboardPtr faceRecognitionStoryboard() { return frameworkStoryboard(kFaceRecognitionStoryboardName); }
StoryboardPtr mobileVerificationStoryboard() { return frameworkStoryboard(kMobileVerificationStoryboardName); }
StoryboardPtr emailVerificationStoryboard() { return frameworkStoryboard(kEmailVerificationStoryboardName); }
StoryboardPtr securityQuestionsStoryboard() { return frameworkStoryboard(kSecurityQuestionsStoryboardName); }
StoryboardPtr electronicSignatureStoryboard() { return frameworkStoryboard(kElectronicSignatureStoryboardName); }
StoryboardPtr updateFeatureStepsStoryboard() { return frameworkStoryboard(kUpdateFeatureStepsStoryboardName); }
StoryboardPtr updateNationalIdStoryboard() { return frameworkStoryboard(kUpdateNationalIdStoryboardName); }
StoryboardPtr updatePassportStoryboard() { return frameworkStoryboard(kUpdatePassportStoryboardName); }
// Same helper as the one-line accessors above, wrapped only for length.
StoryboardPtr updateMobileVerificationStoryboard() {
  return frameworkStoryboard(kUpdateMobileVerificationStoryboardName);
}
StoryboardPtr updateEmailVerificationStoryboard() {
  return frameworkStoryboard(kUpdateEmailVerificationStoryboardName);
}
StoryboardPtr lowRiskVekSignContractStoryboard() { return frameworkStoryboard(kLowRiskVekSignContractStoryboardName); }

}  // namespace talvex
