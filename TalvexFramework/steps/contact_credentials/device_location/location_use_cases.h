// The location step's repository and use case, the device-id module's, and the two modules'
// registrations:
//   registerDeviceIdDependencies()  "DeviceIdRepository", "SubmitDeviceIdUseCase"
//   registerLocationDependencies()  "LocationRepository", "SendLocationInfoUseCase" and the one
//                                   "GetDeviceLocationUseCase" that every location screen shares
// (each needs "RequestManagerProtocol"; main queue, inside the registry's fill).
// Thread contract: the repositories and use cases may be called from any thread; replies arrive
// on the URL session's queue.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_DEVICE_LOCATION_LOCATION_USE_CASES_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_DEVICE_LOCATION_LOCATION_USE_CASES_H_

#include <memory>
#include <string>

#include "TalvexFramework/core/use_case.h"
#include "TalvexFramework/networking/records/response_models.h"
#include "TalvexFramework/steps/contact_credentials/send_location_info_request_model.h"
#include "platform/reactive/any_publisher.h"

namespace talvex {

class RequestManagerProtocol;

class LocationRepository {
 public:
  virtual ~LocationRepository() = default;
  virtual platform::reactive::AnyPublisher<EmptyResponseModel> sendLocationInfo(
      const SendLocationInfoRequestModel& model) = 0;
};

class LocationRepositoryImpl final : public LocationRepository {
 public:
  explicit LocationRepositoryImpl(std::shared_ptr<RequestManagerProtocol> requestManager)
      : requestManager_(std::move(requestManager)) {}
  platform::reactive::AnyPublisher<EmptyResponseModel> sendLocationInfo(
      const SendLocationInfoRequestModel& model) override;

 private:
  const std::shared_ptr<RequestManagerProtocol> requestManager_;
};

struct SubmitLocationUseCaseParams {
  std::string latitude;
  std::string longitude;
};

class SendLocationInfoUseCase final
    : public RepositoryUseCase<LocationRepository, SubmitLocationUseCaseParams, EmptyResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<EmptyResponseModel> execute(const SubmitLocationUseCaseParams& params) override {
    return repository_->sendLocationInfo({.latitude = params.latitude, .longitude = params.longitude});
  }
};

// The device-id step (kind 5) has no screen and no call of its own: the engine only records it.
// Its module's entries exist; the operation fails with UnExpectedError "unExpectedError".
class DeviceIdRepository {
 public:
  virtual ~DeviceIdRepository() = default;
  virtual platform::reactive::AnyPublisher<EmptyResponseModel> submitDeviceId() = 0;
};

class DeviceIdRepositoryImpl final : public DeviceIdRepository {
 public:
  explicit DeviceIdRepositoryImpl(std::shared_ptr<RequestManagerProtocol> requestManager)
      : requestManager_(std::move(requestManager)) {}
  platform::reactive::AnyPublisher<EmptyResponseModel> submitDeviceId() override;

 private:
  const std::shared_ptr<RequestManagerProtocol> requestManager_;
};

struct SubmitDeviceIdUseCaseParams {};

class SubmitDeviceIdUseCase final
    : public RepositoryUseCase<DeviceIdRepository, SubmitDeviceIdUseCaseParams, EmptyResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<EmptyResponseModel> execute(const SubmitDeviceIdUseCaseParams&) override {
    return repository_->submitDeviceId();
  }
};

void registerDeviceIdDependencies();
void registerLocationDependencies();

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_DEVICE_LOCATION_LOCATION_USE_CASES_H_
