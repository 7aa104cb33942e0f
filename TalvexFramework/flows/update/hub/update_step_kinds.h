// The vocabulary of the update flow: what an applicant can update (TalvexUpdateTypes, with its
// title, icon and screen), the server's record of one updatable item, and the verification
// methods that guard an item.
//
//   updateTypeTitle(TalvexUpdateTypes::location)        // the text of "updateLocation"
//   auto screen = updateTypeViewController(TalvexUpdateTypes::password);  // nullptr until built
//
// Thread contract: the values are plain; the titles may be read from any thread; screens are made
// on the main queue.
#ifndef TALVEXFRAMEWORK_FLOWS_UPDATE_HUB_UPDATE_STEP_KINDS_H_
#define TALVEXFRAMEWORK_FLOWS_UPDATE_HUB_UPDATE_STEP_KINDS_H_

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "TalvexFramework/core/config/talvex_update_types.h"
#include "platform/ui/view_controller.h"

namespace talvex {

// The localized title of the kind (looked up once per process, then kept).
std::string updateTypeTitle(TalvexUpdateTypes type);
// The icon of the kind, an image of the framework bundle.
const char* updateTypeIconName(TalvexUpdateTypes type);
// The screen that updates the kind: storyboard scenes ("UpdateNationalIdStoryBoard",
// "UpdatePassportStoryBoard", "UpdateMobileVerificationStoryboard",
// "UpdateEmailVerificationStoryBoard") for the document and contact kinds, nib screens for the
// others (registered with registerUpdateNibScreen by their modules). A new screen each call;
// nullptr when the kind's screen is not part of this build, which callers report as an
// unexpected error rather than stopping the process.
std::shared_ptr<platform::ui::UIViewController> updateTypeViewController(TalvexUpdateTypes type);
// The class (and scene or nib) name of the kind's screen.
const char* updateTypeScreenName(TalvexUpdateTypes type);
// Registers the maker of a nib screen by its class name (the device, location, security-question
// and password updates).
void registerUpdateNibScreen(const std::string& className,
                             std::function<std::shared_ptr<platform::ui::UIViewController>()> maker);

// One updatable item as the server lists it: {"updateStepId": 1..8, "lastUpdatedDate": text?}.
struct UpdateStepModel {
  TalvexUpdateTypes updateStepId = TalvexUpdateTypes::nationalID;
  std::optional<std::string> lastUpdatedDate{};

  bool operator==(const UpdateStepModel&) const = default;
};

// How an item is verified before it can be changed; the wire value is the raw value.
enum class UpdateAuthenticationType : std::int64_t {
  password = 1,
  email = 2,
  securityQuestions = 3,
  device = 4,
  phone = 5,
  faceDetection = 6,
};

// The verification method's reply: {"value": 1..6}; anything else does not decode.
struct UpdateAuthenticationTypeResponseModel {
  UpdateAuthenticationType value = UpdateAuthenticationType::password;

  bool operator==(const UpdateAuthenticationTypeResponseModel&) const = default;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_UPDATE_HUB_UPDATE_STEP_KINDS_H_
