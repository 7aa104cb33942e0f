/*
 * Builds the initialize-request record from the caller's device fields plus SDK info read from the
 * framework bundle, and supplies the default device fields that the splash screen sends.
 */
#include "TalvexFramework/app/startup/initialize_request_use_case.h"

#include "TalvexFramework/app/tutorial/tutorial_repo.h"
#include "TalvexFramework/core/device/device_model_name.h"
#include "TalvexFramework/core/device/vendor_identifier.h"
#include "platform/device/device.h"

namespace talvex {

platform::reactive::AnyPublisher<InitializeRequestResponseModel> InitializeRequestUseCase::execute(
    const InitializeRequestUseCaseParams& params) {
  InitializeRequestRequestModel requestModel{.deviceModel = params.deviceModel,
                                             .manufacturerName = params.manufacturerName,
                                             .imei = params.imei,
                                             .sdkInfo = SDKInfoModel::fromFrameworkBundle()};
  return repository_->initializeRequest(requestModel);
}

InitializeRequestUseCaseParams deviceInitializeRequestParams() {
  // The manufacturer is fixed to "Apple"; the model name and the vendor identifier text are read
  // from the device on every call.
  return {.deviceModel = UIDeviceModel::modelName(), .manufacturerName = "Apple", .imei = vendorIdentifierText()};
}

}  // namespace talvex
