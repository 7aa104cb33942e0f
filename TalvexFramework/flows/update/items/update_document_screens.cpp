#include "TalvexFramework/flows/update/items/update_document_screens.h"

#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/bundle/storyboards.h"
#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/engine/app_configurations_view_model.h"
#include "TalvexFramework/flows/update/hub/update_step_kinds.h"
#include "TalvexFramework/flows/update/items/update_device_location_view_controller.h"
#include "TalvexFramework/flows/update/items/update_items_use_cases.h"
#include "TalvexFramework/flows/update/items/update_security_questions_view_controller.h"
#include "TalvexFramework/flows/update/update_feature_steps_view_controller.h"
#include "TalvexFramework/steps/documents_face/capture/document_screen_support.h"
#include "TalvexFramework/uikit/base/custom_popup_vc.h"
#include "platform/foundation/user_defaults.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/storyboard.h"

namespace talvex {

namespace ui = platform::ui;

namespace {

constexpr const char* kFacePhotoKey = "facePhoto";

void storeFacePhoto(const std::optional<CustomerDataModel>& record) {
  auto& defaults = platform::foundation::UserDefaults::standard();
  if (record && record->photo) {
    defaults.setString(*record->photo, kFacePhotoKey);
  } else {
    defaults.removeObject(kFacePhotoKey);
  }
}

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
void afterTransition(ui::UIViewController& screen, std::function<void()> work) {
  if (auto coordinator = screen.transitionCoordinator()) {
    coordinator->animate(nullptr, [work = std::move(work)] { work(); });
    return;
  }
  work();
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
                                          [weak](ui::UIViewController&) {
                                            if (auto self = weak.lock()) {
                                              afterTransition(*self, [weak] {
                                                if (auto again = weak.lock()) again->startScan();
                                              });
                                            }
                                          },
                                      .secondButtonAction =
                                          [weak](ui::UIViewController&) {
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

}  // namespace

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

std::shared_ptr<const TalvexError> UpdatePassportDataViewModel::rescanFailure(
    std::shared_ptr<const TalvexError> error) const {
  if (std::dynamic_pointer_cast<const ScanError>(error)) return error;
  return std::make_shared<ScanError>(error->message());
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

void registerUpdateDocumentScenes() {
  auto bundle = frameworkBundle();
  if (!bundle) return;
  const auto scene = [&](const char* storyboard, const char* name, auto make) {
    ui::UIStoryboard::registerScene(storyboard, bundle.get(), name, make);
  };
  scene(kUpdateNationalIdStoryboardName, "UpdateNationalIdPreScanViewController",
        [] { return std::make_shared<UpdateNationalIdPreScanViewController>(); });
  scene(kUpdateNationalIdStoryboardName, "UpdateFrontNationalIdDataViewController",
        [] { return std::make_shared<UpdateFrontNationalIdDataViewController>(); });
  scene(kUpdateNationalIdStoryboardName, "UpdateBackNationalIdViewController",
        [] { return std::make_shared<UpdateBackNationalIdViewController>(); });
  scene(kUpdatePassportStoryboardName, "UpdatePassportPreScanViewController",
        [] { return std::make_shared<UpdatePassportPreScanViewController>(); });
  scene(kUpdatePassportStoryboardName, "UpdatePassportDataViewController",
        [] { return std::make_shared<UpdatePassportDataViewController>(); });
}

void registerUpdateDocumentAndLocationScreens() {
  registerUpdateDocumentScenes();
  registerUpdateDeviceLocationNib();
  registerUpdateNibScreen("UpdateDeviceLocationViewController", [] {
    return std::make_shared<UpdateDeviceLocationViewController>("UpdateDeviceLocationViewController",
                                                                frameworkBundle());
  });
  registerUpdateNibScreen("UpdateSecurityQuestionsViewController",
                          [] { return std::make_shared<UpdateSecurityQuestionsViewController>(); });
}

}  // namespace talvex
