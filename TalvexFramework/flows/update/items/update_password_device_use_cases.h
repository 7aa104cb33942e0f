// The use cases of the password and device items, over the update flow's one repository
// (UpdateRerpository); the registry holds each under its class name.
// Thread contract: execute() may be called from any thread; replies arrive on the URL session's queue.
#ifndef TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_PASSWORD_DEVICE_USE_CASES_H_
#define TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_PASSWORD_DEVICE_USE_CASES_H_

#include <string>

#include "TalvexFramework/core/repository_call_use_case.h"
#include "TalvexFramework/flows/update/hub/update_repository.h"

namespace talvex {

struct SubmitUpdatePasswordUseCaseParams {
  std::string newPassword;
  std::string confirmPassword;
};
struct UpdateDeviceUDIDUseCaseParams {
  std::string imei;
  std::string deviceModel;
  std::string manufacturerName;
};

// The calls, one per use case.
namespace update_item_calls {

// POST "/update/UpdatePasswordInfo/Update" with {"newPassword", "confirmedPassword"}.
inline platform::reactive::AnyPublisher<EmptyResponseModel> submitUpdatePassword(
    UpdateRerpository& repository, const SubmitUpdatePasswordUseCaseParams& params) {
  return repository.submitUpdatePassword(
      {.newPassword = params.newPassword, .confirmPassword = params.confirmPassword});
}
// POST "/update/UpdateDeviceInfo/Update" with {"deviceModel", "manufacturerName", "imei"}.
inline platform::reactive::AnyPublisher<EmptyResponseModel> updateDeviceUDID(
    UpdateRerpository& repository, const UpdateDeviceUDIDUseCaseParams& params) {
  return repository.updateDeviceUDID(
      {.deviceModel = params.deviceModel, .manufacturerName = params.manufacturerName, .imei = params.imei});
}

}  // namespace update_item_calls

// The use cases, each over its call.
class SubmitUpdatePasswordUseCase final : public RepositoryCallUseCase<&update_item_calls::submitUpdatePassword> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};
class UpdateDeviceUDIDUseCase final : public RepositoryCallUseCase<&update_item_calls::updateDeviceUDID> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_PASSWORD_DEVICE_USE_CASES_H_
