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
using update_document::afterTransition;
using update_document::instantiate;
using update_document::resolve;
using update_document::showPreScanFailure;
using update_document::storeFacePhoto;

std::shared_ptr<const TalvexError> UpdatePassportDataViewModel::rescanFailure(
    std::shared_ptr<const TalvexError> error) const {
  if (std::dynamic_pointer_cast<const ScanError>(error)) return error;
  return std::make_shared<ScanError>(error->message());
}

UpdatePassportPreScanViewController::UpdatePassportPreScanViewController()
    : PassportPreScanViewController(std::make_shared<UpdatePassportPreScanViewModel>(
          TalvexErrorSubject(), LoadingSubject(),
          resolve<UploadUpdatePassportImageUseCase>("UploadUpdatePassportImageUseCase"),
          std::make_shared<CustomerSharedData>())) {}

void UpdatePassportPreScanViewController::showScanError(const std::shared_ptr<const TalvexError>& error) {
  showPreScanFailure(sharedAs<UpdatePassportPreScanViewController>(), capture_, error, ScanErrorType::passport);
}

void UpdatePassportPreScanViewController::navigateToPassportData(const UploadPassportImageResponseModel& reply) {
  std::weak_ptr<UpdatePassportPreScanViewController> weak = sharedAs<UpdatePassportPreScanViewController>();
  capture_.afterClose([weak, reply] {
    auto self = weak.lock();
    if (!self) return;
    auto next = instantiate<UpdatePassportDataViewController>(*self, updatePassportStoryboard(),
                                                              "UpdatePassportDataViewController");
    auto navigation = self->navigationController();
    if (!next || !navigation) return;
    next->customerData = reply;
    navigation->pushViewController(next, true);
  });
}

UpdatePassportDataViewController::UpdatePassportDataViewController()
    : PassportDataViewConntroller(std::make_shared<UpdatePassportDataViewModel>(
          TalvexErrorSubject(), LoadingSubject(),
          resolve<UploadUpdatePassportImageUseCase>("UploadUpdatePassportImageUseCase"), nullptr,
          resolve<ApproveUpdatePassportUseCase>("ApproveUpdatePassportUseCase"),
          std::make_shared<CustomerSharedData>())) {}

void UpdatePassportDataViewController::approved() { showUpdateSuccessPopup(); }

void UpdatePassportDataViewController::leaveAfterScanError(const std::shared_ptr<const TalvexError>&) {
  popToUpdateFeatureSteps(*this);
}

std::optional<std::string> UpdatePassportDataViewController::scanErrorExitTitle() const { return localized("cancel"); }

void registerUpdatePassportScenes() {
  auto bundle = frameworkBundle();
  if (!bundle) return;
  ui::UIStoryboard::registerScene(kUpdatePassportStoryboardName, bundle.get(), "UpdatePassportPreScanViewController",
                                  [] { return std::make_shared<UpdatePassportPreScanViewController>(); });
  ui::UIStoryboard::registerScene(kUpdatePassportStoryboardName, bundle.get(), "UpdatePassportDataViewController",
                                  [] { return std::make_shared<UpdatePassportDataViewController>(); });
}

}  // namespace talvex
