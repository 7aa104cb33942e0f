/*
 * Builds the update flow's passport screens on top of the onboarding ones: the pre-scan uploads
 * the capture and pushes the data review, whose approval shows the update success popup and whose
 * scan-error exit returns to the update hub. Both view models are given a newly made
 * CustomerSharedData instead of the one resolved from the registry.
 */
#include "TalvexFramework/flows/update/items/update_passport_screens.h"

#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/bundle/storyboards.h"
#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/flows/update/items/internal/update_document_support.h"
#include "TalvexFramework/flows/update/items/update_items_use_cases.h"
#include "TalvexFramework/flows/update/update_feature_steps_view_controller.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/storyboard.h"

namespace talvex {

namespace ui = platform::ui;

std::shared_ptr<const TalvexError> UpdatePassportDataViewModel::rescanFailure(
    std::shared_ptr<const TalvexError> error) const {
  // A ScanError passes through unchanged; any other failure is rewrapped as a ScanError with the
  // same message, so every rescan failure is reported as a scan error.
  if (std::dynamic_pointer_cast<const ScanError>(error)) return error;
  return std::make_shared<ScanError>(error->message());
}

UpdatePassportPreScanViewController::UpdatePassportPreScanViewController()
    : PassportPreScanViewController(std::make_shared<UpdatePassportPreScanViewModel>(
          TalvexErrorSubject(), LoadingSubject(),
          update_document::resolve<UploadUpdatePassportImageUseCase>("UploadUpdatePassportImageUseCase"),
          std::make_shared<CustomerSharedData>())) {}

void UpdatePassportPreScanViewController::showScanError(const std::shared_ptr<const TalvexError>& error) {
  update_document::showPreScanFailure(sharedAs<UpdatePassportPreScanViewController>(), capture_, error,
                                      ScanErrorType::passport);
}

void UpdatePassportPreScanViewController::navigateToPassportData(const UploadPassportImageResponseModel& reply) {
  update_document::pushReviewAfterCapture<UpdatePassportDataViewController>(
      sharedAs<UpdatePassportPreScanViewController>(), capture_, &updatePassportStoryboard,
      "UpdatePassportDataViewController", reply);
}

// The fourth argument is passed as null, and approval uses the update's passport approval use
// case.
UpdatePassportDataViewController::UpdatePassportDataViewController()
    : PassportDataViewConntroller(std::make_shared<UpdatePassportDataViewModel>(
          TalvexErrorSubject(), LoadingSubject(),
          update_document::resolve<UploadUpdatePassportImageUseCase>("UploadUpdatePassportImageUseCase"), nullptr,
          update_document::resolve<ApproveUpdatePassportUseCase>("ApproveUpdatePassportUseCase"),
          std::make_shared<CustomerSharedData>())) {}

// Approval ends the item with the update success popup.
void UpdatePassportDataViewController::approved() { showUpdateSuccessPopup(); }

void UpdatePassportDataViewController::leaveAfterScanError(const std::shared_ptr<const TalvexError>&) {
  popToUpdateFeatureSteps(*this);
}

// The scan-error overlay's exit button is labelled with the localized "cancel" text.
std::optional<std::string> UpdatePassportDataViewController::scanErrorExitTitle() const { return localized("cancel"); }

void registerUpdatePassportScenes() {
  auto bundle = frameworkBundle();
  // Nothing is registered when the framework bundle is missing; both scenes are registered under
  // the passport update storyboard name.
  if (!bundle) return;
  ui::UIStoryboard::registerScene(kUpdatePassportStoryboardName, bundle.get(), "UpdatePassportPreScanViewController",
                                  [] { return std::make_shared<UpdatePassportPreScanViewController>(); });
  ui::UIStoryboard::registerScene(kUpdatePassportStoryboardName, bundle.get(), "UpdatePassportDataViewController",
                                  [] { return std::make_shared<UpdatePassportDataViewController>(); });
}

}  // namespace talvex
