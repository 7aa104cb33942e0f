// What the update flow's document items (national ID, passport) share: the stored face photo, the
// scenes they open, and how a pre-scan screen reports a failure once its capture screen has closed.
//
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_INTERNAL_UPDATE_DOCUMENT_SUPPORT_H_
#define TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_INTERNAL_UPDATE_DOCUMENT_SUPPORT_H_

#include <functional>
#include <memory>
#include <optional>

#include "TalvexFramework/core/bundle/storyboards.h"
#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/core/state/customer_data_model.h"
#include "TalvexFramework/flows/update/update_feature_steps_view_controller.h"
#include "TalvexFramework/steps/documents_face/capture/document_screen_support.h"
#include "TalvexFramework/uikit/base/base_view_controller.h"
#include "TalvexFramework/uikit/base/custom_popup_vc.h"

namespace talvex::update_document {

// Keeps the record's photo as "facePhoto", or removes it when the record has none.
void storeFacePhoto(const std::optional<CustomerDataModel>& record);

template <class T>
std::shared_ptr<T> resolve(const char* key) {
  return DIContainer::shared().resolve<T>(key);
}

// The scene `name` of `storyboard`, or an "unExpectedError" on `screen` when this build lacks it.
template <class T>
std::shared_ptr<T> instantiate(BaseViewController& screen, const StoryboardPtr& storyboard, const char* name) {
  auto made = storyboard && storyboard->hasScene(name)
                  ? std::dynamic_pointer_cast<T>(storyboard->instantiateViewController(name))
                  : nullptr;
  if (!made) screen.showError(std::make_shared<UnExpectedError>("unExpectedError"));
  return made;
}

// Runs `work` once the transition running in the screen's window (a popup closing) has ended.
void afterTransition(platform::ui::UIViewController& screen, std::function<void()> work);

// A pre-scan's success once its capture screen has closed (it closes itself after its report): the
// review scene `name` of `storyboard` is pushed with the reading.
template <class Review, class Screen, class Reading>
void pushReviewAfterCapture(const std::shared_ptr<Screen>& screen, CapturePresentation& capture,
                            StoryboardPtr (*storyboard)(), const char* name, const Reading& reading) {
  std::weak_ptr<Screen> weak = screen;
  capture.afterClose([weak, storyboard, name, reading] {
    auto self = weak.lock();
    if (!self) return;
    auto next = instantiate<Review>(*self, storyboard(), name);
    auto navigation = self->navigationController();
    if (!next || !navigation) return;
    next->customerData = reading;
    navigation->pushViewController(next, true);
  });
}

// A pre-scan's failure once its capture screen has closed: a scan error shows the overlay (rescan,
// exit to the hub); any other error a popup with "retry" (a new capture) and "cancel" (the hub).
template <class Screen>
void showPreScanFailure(const std::shared_ptr<Screen>& screen, CapturePresentation& capture,
                        const std::shared_ptr<const TalvexError>& error, ScanErrorType type) {
  std::weak_ptr<Screen> weak = screen;
  capture.afterClose([weak, error, type] {
    auto self = weak.lock();
    if (!self) return;
    removeLoaderAndBlur(*self);
    if (std::dynamic_pointer_cast<const ScanError>(error)) {
      showScanErrorOverlay(
          *self, localized(error->message()), type,
          [weak] {
            if (auto again = weak.lock()) again->startScan();
          },
          [weak] {
            if (auto leaving = weak.lock()) popToUpdateFeatureSteps(*leaving);
          });
      return;
    }
    // Each button closes the popup first; what follows waits for that to end.
    auto popup = CustomPopupVC::make({.firstButtonAction =
                                          [weak](platform::ui::UIViewController&) {
                                            if (auto self = weak.lock()) {
                                              afterTransition(*self, [weak] {
                                                if (auto again = weak.lock()) again->startScan();
                                              });
                                            }
                                          },
                                      .secondButtonAction =
                                          [weak](platform::ui::UIViewController&) {
                                            if (auto self = weak.lock()) {
                                              afterTransition(*self, [weak] {
                                                if (auto leaving = weak.lock()) popToUpdateFeatureSteps(*leaving);
                                              });
                                            }
                                          },
                                      .firstButtonTitle = localized("retry"),
                                      .secondButtonTitle = localized("cancel"),
                                      .bodyText = error->message(),
                                      .popupType = PopupType::error,
                                      .hasCloseButton = true});
    CustomPopupVC::presentOver(*self, popup);
  });
}

}  // namespace talvex::update_document

#endif  // TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_INTERNAL_UPDATE_DOCUMENT_SUPPORT_H_
