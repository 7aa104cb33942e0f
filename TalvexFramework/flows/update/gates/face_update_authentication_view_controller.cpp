#include "TalvexFramework/flows/update/gates/face_update_authentication_view_controller.h"

#include "TalvexFramework/flows/checks/internal/check_screen_kit.h"
#include "TalvexFramework/flows/update/hub/update_use_cases.h"
#include "TalvexFramework/flows/update/update_feature_steps_view_controller.h"
#include "platform/device/capture_device.h"
#include "platform/dispatch/dispatch_queue.h"

namespace talvex {

using platform::device::AVAuthorizationStatus;
using platform::device::AVCaptureDevice;
using platform::device::AVMediaType;
using platform::dispatch::DispatchQueue;

CheckCall<EmptyResponseModel> FaceUpdateAuthenticationViewModel::checkFace(const std::string& image) {
  return withUpdateStep([&](TalvexUpdateTypes step) {
    return authenticateFaceImageUseCase_->execute({.image = image, .updateStep = step});
  });
}

FaceUpdateAuthenticationViewController::FaceUpdateAuthenticationViewController(
    std::optional<std::string> nibName, std::shared_ptr<const platform::foundation::Bundle> bundle)
    : FaceCheckViewController(std::move(nibName), std::move(bundle),
                              std::make_shared<FaceUpdateAuthenticationViewModel>(
                                  internal::resolved<UpdateAuthenticateFaceUseCase>("UpdateAuthenticateFaceUseCase"))) {
}

void FaceUpdateAuthenticationViewController::viewDidLoad() {
  screenViewModel()->setUpdateStep(updateStep);
  FaceCheckViewController::viewDidLoad();
}

void FaceUpdateAuthenticationViewController::beginCapture() {
  if (AVCaptureDevice::authorizationStatus(AVMediaType::video) == AVAuthorizationStatus::authorized) {
    startCapture();
    return;
  }
  std::weak_ptr<FaceUpdateAuthenticationViewController> weak = sharedAs<FaceUpdateAuthenticationViewController>();
  AVCaptureDevice::requestAccess(AVMediaType::video, [weak](bool) {
    DispatchQueue::main()->async([weak] {
      if (auto self = weak.lock()) self->startCapture();
    });
  });
}

// The applicant left the gate, which goes back to the hub with nothing reported.
void FaceUpdateAuthenticationViewController::captureClosedWithoutResult() { popToUpdateFeatureSteps(*this); }

}  // namespace talvex
