// The framework's storyboards, by the names its screens are registered under.
//
// A screen's module registers its scene in the framework bundle:
//   platform::ui::UIStoryboard::registerScene(talvex::kTutorialStoryboardName, talvex::frameworkBundle().get(),
//                                             "TutorialViewController", [] { return ...; });
// and callers instantiate it from the value:
//   talvex::tutorialStoryboard()->instantiateViewController("TutorialViewController");
//
// Each value is the named storyboard of frameworkBundle() with every scene registered by the time of
// the read: the thirteen storyboards exist in the framework bundle from their first read on, and a
// scene registered after an earlier read is found by the next one. Without a framework bundle the
// name is looked up in the main bundle, where a storyboard that nobody registered stops the process.
// An unknown scene identifier stops the process when it is instantiated.
// Thread contract: the values may be read on any thread; screens are instantiated on the main queue.
#ifndef TALVEXFRAMEWORK_CORE_BUNDLE_STORYBOARDS_H_
#define TALVEXFRAMEWORK_CORE_BUNDLE_STORYBOARDS_H_

#include <memory>

#include "platform/ui/storyboard.h"

namespace talvex {

inline constexpr const char* kTutorialStoryboardName = "tutorialStoryBoard";
inline constexpr const char* kPersonalConfirmationStoryboardName = "PersonalConfirmation";
inline constexpr const char* kFaceRecognitionStoryboardName = "FaceRegonitionStoryboard";
inline constexpr const char* kMobileVerificationStoryboardName = "MobileVerificationStoryboard";
inline constexpr const char* kEmailVerificationStoryboardName = "EmailVerificationStoryBoard";
inline constexpr const char* kSecurityQuestionsStoryboardName = "SecurityQuestionsStoryBoard";
inline constexpr const char* kElectronicSignatureStoryboardName = "ElectronicSignatureStoryboard";
inline constexpr const char* kUpdateFeatureStepsStoryboardName = "UpdateFeatureStepsStoryBoard";
inline constexpr const char* kUpdateNationalIdStoryboardName = "UpdateNationalIdStoryBoard";
inline constexpr const char* kUpdatePassportStoryboardName = "UpdatePassportStoryBoard";
inline constexpr const char* kUpdateMobileVerificationStoryboardName = "UpdateMobileVerificationStoryboard";
inline constexpr const char* kUpdateEmailVerificationStoryboardName = "UpdateEmailVerificationStoryBoard";
inline constexpr const char* kLowRiskVekSignContractStoryboardName = "LowrRiskVekSignContarctStoryBoard";

using StoryboardPtr = std::shared_ptr<const platform::ui::UIStoryboard>;

StoryboardPtr tutorialStoryboard();
StoryboardPtr personalConfirmationStoryboard();
StoryboardPtr faceRecognitionStoryboard();
StoryboardPtr mobileVerificationStoryboard();
StoryboardPtr emailVerificationStoryboard();
StoryboardPtr securityQuestionsStoryboard();
StoryboardPtr electronicSignatureStoryboard();
StoryboardPtr updateFeatureStepsStoryboard();
StoryboardPtr updateNationalIdStoryboard();
StoryboardPtr updatePassportStoryboard();
StoryboardPtr updateMobileVerificationStoryboard();
StoryboardPtr updateEmailVerificationStoryboard();
StoryboardPtr lowRiskVekSignContractStoryboard();

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_CORE_BUNDLE_STORYBOARDS_H_
