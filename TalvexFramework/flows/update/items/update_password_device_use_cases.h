// The use cases of the password and device items, over the update flow's one repository
// (UpdateRerpository); the registry holds each under its class name.
// Thread contract: execute() may be called from any thread; replies arrive on the URL session's queue.
#ifndef TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_PASSWORD_DEVICE_USE_CASES_H_
#define TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_PASSWORD_DEVICE_USE_CASES_H_

#include <string>

#include "TalvexFramework/core/use_case.h"
#include "TalvexFramework/flows/update/hub/update_repository.h"

namespace talvex {

struct SubmitUpdatePasswordUseCaseParams {
  std::string newPassword;
  std::string confirmPassword;
};

// POST "/update/UpdatePasswordInfo/Update" with {"newPassword", "confirmedPassword"}.
class SubmitUpdatePasswordUseCase final
    : public RepositoryUseCase<UpdateRerpository, SubmitUpdatePasswordUseCaseParams, EmptyResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<EmptyResponseModel> execute(
      const SubmitUpdatePasswordUseCaseParams& params) override {
    return repository_->submitUpdatePassword(
        {.newPassword = params.newPassword, .confirmPassword = params.confirmPassword});
  }
};

struct UpdateDeviceUDIDUseCaseParams {
  std::string imei;
  std::string deviceModel;
  std::string manufacturerName;
};

// POST "/update/UpdateDeviceInfo/Update" with {"deviceModel", "manufacturerName", "imei"}.
class UpdateDeviceUDIDUseCase final
    : public RepositoryUseCase<UpdateRerpository, UpdateDeviceUDIDUseCaseParams, EmptyResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<EmptyResponseModel> execute(const UpdateDeviceUDIDUseCaseParams& params) override {
    return repository_->updateDeviceUDID(
        {.deviceModel = params.deviceModel, .manufacturerName = params.manufacturerName, .imei = params.imei});
  }
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_PASSWORD_DEVICE_USE_CASES_H_
