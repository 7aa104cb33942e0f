// The use cases that check the applicant's device, place and face: the device's vendor id, the
// current location, and a face capture compared with the one on record. Each is one call of the
// authentication repository (its function in authentication_calls).
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_AUTHENTICATION_DEVICE_USE_CASES_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_AUTHENTICATION_DEVICE_USE_CASES_H_

#include <string>
#include <string_view>

#include "TalvexFramework/core/repository_call_use_case.h"
#include "TalvexFramework/flows/authentication_forget/authentication_repository.h"

namespace talvex {

struct AuthenticateUsingSameUDIDUseCaseParams {
  std::string imei;
};
struct AuthenticateDeviceLocationUseCaseParams {
  std::string latitude;
  std::string longitude;
};
struct AuthenticateFaceUseCaseParams {
  // The captured image file as a "file://" URL text.
  std::string image;
};

namespace authentication_calls {

// POST "/authentication/CheckDevice/CheckDeviceInfo" with {"imei", "isFromWeb": false}.
inline platform::reactive::AnyPublisher<EmptyResponseModel> authenticateWithSameUDID(
    AuthenticationRepository& repository, const AuthenticateUsingSameUDIDUseCaseParams& params) {
  return repository.authenticateWithSameUDID({.imei = params.imei, .isFromWeb = false});
}
// POST "/authentication/CheckLocationWithRange/CheckLocationInfo" with {"latitude", "longitude"}.
inline platform::reactive::AnyPublisher<EmptyResponseModel> authenticateDeviceLocation(
    AuthenticationRepository& repository, const AuthenticateDeviceLocationUseCaseParams& params) {
  return repository.authenticateDeviceLocation({.latitude = params.latitude, .longitude = params.longitude});
}
// POST "/authentication/UserFaceAuthentication/CheckUserFace" with {"image": faceUploadText(image)}.
platform::reactive::AnyPublisher<EmptyResponseModel> authenticateFace(AuthenticationRepository& repository,
                                                                      const AuthenticateFaceUseCaseParams& params);

// The upload text of the image file at `fileURL`: the Base64 text of the image re-encoded as JPEG
// at quality 0.3; the empty text when it cannot be read or encoded (the request is still made).
std::string faceUploadText(std::string_view fileURL);

}  // namespace authentication_calls

class AuthenticateUsingSameUDIDUseCase final
    : public RepositoryCallUseCase<&authentication_calls::authenticateWithSameUDID> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};
class AuthenticateDeviceLocationUseCase final
    : public RepositoryCallUseCase<&authentication_calls::authenticateDeviceLocation> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};
class AuthenticateFaceUseCase final : public RepositoryCallUseCase<&authentication_calls::authenticateFace> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_AUTHENTICATION_DEVICE_USE_CASES_H_
