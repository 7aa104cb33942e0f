/*
 * Implements the location and device-id repositories and fills the shared DI container with both
 * modules' services. sendLocationInfo turns the model into a LocationRequest and hands it, with
 * the stored request manager, to the generic request helper, whose publisher carries an
 * EmptyResponseModel. Each registration function resolves "RequestManagerProtocol" in its first
 * step, so that entry must already be registered when either runs.
 */
#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/networking/api/internal/api_request_json.h"
#include "TalvexFramework/networking/errors/talvex_error.h"
#include "TalvexFramework/networking/records/internal/response_models_json.h"
#include "TalvexFramework/networking/token/request_manager.h"
#include "TalvexFramework/steps/contact_credentials/device_location/location_request.h"
#include "TalvexFramework/steps/contact_credentials/device_location/location_use_cases.h"
#include "TalvexFramework/steps/contact_credentials/get_device_location_use_case.h"
#include "platform/reactive/just.h"

namespace talvex {

platform::reactive::AnyPublisher<EmptyResponseModel> LocationRepositoryImpl::sendLocationInfo(
    const SendLocationInfoRequestModel& model) {
  // The model is copied into the request, because LocationRequest::sendLocationInfo takes it by
  // value.
  return request<EmptyResponseModel>(*requestManager_, LocationRequest::sendLocationInfo(model));
}

platform::reactive::AnyPublisher<EmptyResponseModel> DeviceIdRepositoryImpl::submitDeviceId() {
  return platform::reactive::Fail<EmptyResponseModel>(std::make_shared<UnExpectedError>("unExpectedError"))
      .eraseToAnyPublisher();
}

void registerDeviceIdDependencies() {
  auto& container = DIContainer::shared();
  container.registerService<DeviceIdRepository>(
      std::make_shared<DeviceIdRepositoryImpl>(container.resolve<RequestManagerProtocol>("RequestManagerProtocol")),
      "DeviceIdRepository");
  // Comes after the repository's registration because it resolves "DeviceIdRepository" at once;
  // swapping the two calls would ask for a name not yet registered.
  container.registerService<SubmitDeviceIdUseCase>(
      std::make_shared<SubmitDeviceIdUseCase>(container.resolve<DeviceIdRepository>("DeviceIdRepository")),
      "SubmitDeviceIdUseCase");
}

void registerLocationDependencies() {
  auto& container = DIContainer::shared();
  container.registerService<LocationRepository>(
      std::make_shared<LocationRepositoryImpl>(container.resolve<RequestManagerProtocol>("RequestManagerProtocol")),
      "LocationRepository");
  // Same order rule: "LocationRepository" must be in the container before this line resolves it.
  container.registerService<SendLocationInfoUseCase>(
      std::make_shared<SendLocationInfoUseCase>(container.resolve<LocationRepository>("LocationRepository")),
      "SendLocationInfoUseCase");
  // Built with no dependencies, so nothing needs to be registered before it.
  container.registerService<GetDeviceLocationUseCase>(std::make_shared<GetDeviceLocationUseCase>(),
                                                      "GetDeviceLocationUseCase");
}

}  // namespace talvex
