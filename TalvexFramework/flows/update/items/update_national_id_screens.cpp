/*
 * Builds the update flow's national-ID screens on top of the onboarding ones: each controller
 * builds its base screen's view model with use cases resolved from the registry, and overrides the
 * points where the base would leave the step. The pre-scan uploads the front and pushes the front
 * review, which opens the back screen, and the back screen's approval shows the update success
 * popup; scan-error exits return to the update hub. The view model overrides decide what an upload
 * reply writes to shared data before the base carries on.
 */
#include "TalvexFramework/flows/update/items/update_national_id_screens.h"

#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/bundle/storyboards.h"
#include "TalvexFramework/flows/update/items/internal/update_document_support.h"
#include "TalvexFramework/flows/update/items/update_items_use_cases.h"
#include "TalvexFramework/flows/update/update_feature_steps_view_controller.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/storyboard.h"

namespace talvex {

namespace ui = platform::ui;

void UpdateNationalIdPreScanViewModel::handleUploadResponse(const UploadNationalIdImageResponseModel& reply) {
  // Any flag other than true counts as a refusal and is reported as a ServerError; an absent
  // message becomes the empty text.
  if (reply.isSuccess != true) {
    refuseRequest(std::make_shared<ServerError>(reply.message.value_or("")));
    return;
  }
  // A reply without customer data clears the shared customer id instead of keeping the previous
  // one.
  customerSharedData_->setCustomerId(reply.customerData ? reply.customerData->customerID : std::nullopt);
  update_document::storeFacePhoto(reply.customerData);
  publish(NationalIdPreScanOutput::ImageUploadedSuccessfully{reply});
}

// Unlike the pre-scan, a rescan leaves the shared customer id as it is.
void UpdateFrontNationalIdDataViewModel::keepReading(const UploadNationalIdImageResponseModel& reply) {
  update_document::storeFacePhoto(reply.customerData);
}

UpdateNationalIdPreScanViewController::UpdateNationalIdPreScanViewController()
    : NationalIdPreScanViewController(std::make_shared<UpdateNationalIdPreScanViewModel>(
          TalvexErrorSubject(), LoadingSubject(),
          update_document::resolve<UpdateUploadFrontImageUseCase>("UpdateUploadFrontImageUseCase"),
          update_document::resolve<CustomerSharedData>("CustomerSharedData"))) {}

void UpdateNationalIdPreScanViewController::navigateToFrontData(const UploadNationalIdImageResponseModel& reply) {
  update_document::pushReviewAfterCapture<UpdateFrontNationalIdDataViewController>(
      sharedAs<UpdateNationalIdPreScanViewController>(), capture_, &updateNationalIdStoryboard,
      "UpdateFrontNationalIdDataViewController", reply);
}

void UpdateNationalIdPreScanViewController::showScanError(const std::shared_ptr<const TalvexError>& error) {
  update_document::showPreScanFailure(sharedAs<UpdateNationalIdPreScanViewController>(), capture_, error,
                                      ScanErrorType::nationalId);
}

// The approval call is wrapped in AcknowledgedCall so the base view model receives a Boolean; the
// translation use case is only stored.
UpdateFrontNationalIdDataViewController::UpdateFrontNationalIdDataViewController()
    : FrontNationalIdDataViewController(std::make_shared<UpdateFrontNationalIdDataViewModel>(
          TalvexErrorSubject(), LoadingSubject(),
          std::make_shared<AcknowledgedCall<UpdateNationalIdApproveFrontUseCaseParams, EmptyResponseModel>>(
              update_document::resolve<UpdateNationalIdApproveFrontUseCase>("UpdateNationalIdApproveFrontUseCase")),
          update_document::resolve<UpdateUploadFrontImageUseCase>("UpdateUploadFrontImageUseCase"))),
      isTranslationEnableldUseCase_(
          update_document::resolve<IsTranslationEnableldUseCase>("IsTranslationEnableldUseCase")) {}

void UpdateFrontNationalIdDataViewController::openBackNationalId() {
  auto next = update_document::instantiate<UpdateBackNationalIdViewController>(*this, updateNationalIdStoryboard(),
                                                                               "UpdateBackNationalIdViewController");
  auto navigation = navigationController();
  // Without the scene or a navigation controller, the flip does nothing.
  if (!next || !navigation) return;
  // The back screen receives the customer data read so far, so its upload can send the customer
  // id.
  next->customerData = screenViewModel()->customerData.get();
  navigation->pushViewController(next, true);
}

void UpdateFrontNationalIdDataViewController::leaveAfterScanError(const std::shared_ptr<const TalvexError>&) {
  popToUpdateFeatureSteps(*this);
}

UpdateBackNationalIdViewController::UpdateBackNationalIdViewController()
    : BackNationalIdViewController(std::make_shared<UpdateBackNationaIdDataViewModel>(
          TalvexErrorSubject(), LoadingSubject(),
          std::make_shared<AcknowledgedCall<UpdateNationalIdApproveBackUseCaseParams, EmptyResponseModel>>(
              update_document::resolve<UpdateNationalIdApproveBackUseCase>("UpdateNationalIdApproveBackUseCase")),
          update_document::resolve<UpdateNationalIdUploadBackImageUseCase>("UpdateNationalIdUploadBackImageUseCase"))) {
}

// The back approval ends the item here with the update success popup, in place of the base
// screen's next step.
void UpdateBackNationalIdViewController::goToNextStep() { showUpdateSuccessPopup(); }

void UpdateBackNationalIdViewController::leaveAfterScanError(const std::shared_ptr<const TalvexError>&) {
  popToUpdateFeatureSteps(*this);
}

void registerUpdateNationalIdScenes() {
  auto bundle = frameworkBundle();
  if (!bundle) return;
  const auto scene = [&](const char* name, auto make) {
    // The helper captures the bundle by reference and is only called inside this function, while
    // the bundle is still held.
    ui::UIStoryboard::registerScene(kUpdateNationalIdStoryboardName, bundle.get(), name, make);
  };
  scene("UpdateNationalIdPreScanViewController",
        [] { return std::make_shared<UpdateNationalIdPreScanViewController>(); });
  scene("UpdateFrontNationalIdDataViewController",
        [] { return std::make_shared<UpdateFrontNationalIdDataViewController>(); });
  scene("UpdateBackNationalIdViewController", [] { return std::make_shared<UpdateBackNationalIdViewController>(); });
}

}  // namespace talvex
