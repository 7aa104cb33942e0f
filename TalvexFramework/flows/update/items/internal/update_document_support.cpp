#include "TalvexFramework/flows/update/items/internal/update_document_support.h"

#include "platform/foundation/user_defaults.h"

namespace talvex::update_document {

namespace {

constexpr const char* kFacePhotoKey = "facePhoto";

}  // namespace

void storeFacePhoto(const std::optional<CustomerDataModel>& record) {
  auto& defaults = platform::foundation::UserDefaults::standard();
  // A record without a photo removes the stored value, so no earlier photo remains.
  if (record && record->photo) {
    defaults.setString(*record->photo, kFacePhotoKey);
  } else {
    defaults.removeObject(kFacePhotoKey);
  }
}

// Runs work at once when no transition is running. Otherwise work is passed as the coordinator's
// completion with no animation block, so it waits for the transition to end.
void afterTransition(platform::ui::UIViewController& screen, std::function<void()> work) {
  if (auto coordinator = screen.transitionCoordinator()) {
    coordinator->animate(nullptr, [work = std::move(work)] { work(); });
    return;
  }
  work();
}

}  // namespace talvex::update_document
