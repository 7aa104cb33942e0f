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
using update_document::afterTransition;
using update_document::instantiate;
using update_document::resolve;
using update_document::showPreScanFailure;
using update_document::storeFacePhoto;

void UpdateNationalIdPreScanViewModel::handleUploadResponse(const UploadNationalIdImageResponseModel& reply) {
  if (reply.isSuccess != true) {
    refuseRequest(std::make_shared<ServerError>(reply.message.value_or("")));
    return;
  }
  customerSharedData_->setCustomerId(reply.customerData ? reply.customerData->customerID : std::nullopt);
  storeFacePhoto(reply.customerData);
  publish(NationalIdPreScanOutput::ImageUploadedSuccessfully{reply});
}

void UpdateFrontNationalIdDataViewModel::keepReading(const UploadNationalIdImageResponseModel& reply) {
  storeFacePhoto(reply.customerData);
}

UpdateNationalIdPreScanViewController::UpdateNationalIdPreScanViewController()
    : NationalIdPreScanViewController(std::make_shared<UpdateNationalIdPreScanViewModel>(
          TalvexErrorSubject(), LoadingSubject(),
          resolve<UpdateUploadFrontImageUseCase>("UpdateUploadFrontImageUseCase"),
          resolve<CustomerSharedData>("CustomerSharedData"))) {}

void UpdateNationalIdPreScanViewController::navigateToFrontData(const UploadNationalIdImageResponseModel& reply) {
  std::weak_ptr<UpdateNationalIdPreScanViewController> weak = sharedAs<UpdateNationalIdPreScanViewController>();
  // The capture screen closes itself after its report; the push waits for that.
  capture_.afterClose([weak, reply] {
    auto self = weak.lock();
    if (!self) return;
    auto next = instantiate<UpdateFrontNationalIdDataViewController>(*self, updateNationalIdStoryboard(),
                                                                     "UpdateFrontNationalIdDataViewController");
    auto navigation = self->navigationController();
    if (!next || !navigation) return;
    next->customerData = reply;
    navigation->pushViewController(next, true);
  });
}

void UpdateNationalIdPreScanViewController::showScanError(const std::shared_ptr<const TalvexError>& error) {
  showPreScanFailure(sharedAs<UpdateNationalIdPreScanViewController>(), capture_, error, ScanErrorType::nationalId);
}

UpdateFrontNationalIdDataViewController::UpdateFrontNationalIdDataViewController()
    : FrontNationalIdDataViewController(std::make_shared<UpdateFrontNationalIdDataViewModel>(
          TalvexErrorSubject(), LoadingSubject(),
          std::make_shared<AcknowledgedCall<UpdateNationalIdApproveFrontUseCaseParams, EmptyResponseModel>>(
              resolve<UpdateNationalIdApproveFrontUseCase>("UpdateNationalIdApproveFrontUseCase")),
          resolve<UpdateUploadFrontImageUseCase>("UpdateUploadFrontImageUseCase"))),
      isTranslationEnableldUseCase_(resolve<IsTranslationEnableldUseCase>("IsTranslationEnableldUseCase")) {}

void UpdateFrontNationalIdDataViewController::openBackNationalId() {
  auto next = instantiate<UpdateBackNationalIdViewController>(*this, updateNationalIdStoryboard(),
                                                              "UpdateBackNationalIdViewController");
  auto navigation = navigationController();
  if (!next || !navigation) return;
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
              resolve<UpdateNationalIdApproveBackUseCase>("UpdateNationalIdApproveBackUseCase")),
          resolve<UpdateNationalIdUploadBackImageUseCase>("UpdateNationalIdUploadBackImageUseCase"))) {}

void UpdateBackNationalIdViewController::goToNextStep() { showUpdateSuccessPopup(); }

void UpdateBackNationalIdViewController::leaveAfterScanError(const std::shared_ptr<const TalvexError>&) {
  popToUpdateFeatureSteps(*this);
}

void registerUpdateNationalIdScenes() {
  auto bundle = frameworkBundle();
  if (!bundle) return;
  const auto scene = [&](const char* name, auto make) {
    ui::UIStoryboard::registerScene(kUpdateNationalIdStoryboardName, bundle.get(), name, make);
  };
  scene("UpdateNationalIdPreScanViewController",
        [] { return std::make_shared<UpdateNationalIdPreScanViewController>(); });
  scene("UpdateFrontNationalIdDataViewController",
        [] { return std::make_shared<UpdateFrontNationalIdDataViewController>(); });
  scene("UpdateBackNationalIdViewController", [] { return std::make_shared<UpdateBackNationalIdViewController>(); });
}

}  // namespace talvex
