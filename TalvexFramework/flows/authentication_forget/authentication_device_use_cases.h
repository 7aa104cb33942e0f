// The use cases that check the applicant's device, place and face: the device's vendor id, the
// current location, and a face capture compared with the one on record.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_AUTHENTICATION_DEVICE_USE_CASES_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_AUTHENTICATION_DEVICE_USE_CASES_H_

#include <string>
#include <string_view>

#include "TalvexFramework/flows/authentication_forget/authentication_use_case.h"

namespace talvex {

struct AuthenticateUsingSameUDIDUseCaseParams {
  std::string imei;
};

// POST "/authentication/CheckDevice/CheckDeviceInfo" with {"imei", "isFromWeb": false}.
class AuthenticateUsingSameUDIDUseCase final
    : public AuthenticationUseCase<AuthenticateUsingSameUDIDUseCaseParams, EmptyResponseModel> {
 public:
  using AuthenticationUseCase::AuthenticationUseCase;
  platform::reactive::AnyPublisher<EmptyResponseModel> execute(
      const AuthenticateUsingSameUDIDUseCaseParams& params) override;
};

struct AuthenticateDeviceLocationUseCaseParams {
  std::string latitude;
  std::string longitude;
};

// POST "/authentication/CheckLocationWithRange/CheckLocationInfo" with {"latitude", "longitude"}.
class AuthenticateDeviceLocationUseCase final
    : public AuthenticationUseCase<AuthenticateDeviceLocationUseCaseParams, EmptyResponseModel> {
 public:
  using AuthenticationUseCase::AuthenticationUseCase;
  platform::reactive::AnyPublisher<EmptyResponseModel> execute(
      const AuthenticateDeviceLocationUseCaseParams& params) override;
};

struct AuthenticateFaceUseCaseParams {
  // The captured image file as a "file://" URL text.
  std::string image;
};

// POST "/authentication/UserFaceAuthentication/CheckUserFace" with {"image": the Base64 text of the
// image re-encoded as JPEG at quality 0.3}. An image that cannot be read or encoded is sent as the
// empty text: the request is still made.
class AuthenticateFaceUseCase final : public AuthenticationUseCase<AuthenticateFaceUseCaseParams, EmptyResponseModel> {
 public:
  using AuthenticationUseCase::AuthenticationUseCase;
  platform::reactive::AnyPublisher<EmptyResponseModel> execute(const AuthenticateFaceUseCaseParams& params) override;

  // The upload text of the image file at `fileURL`; the empty text on any failure.
  static std::string uploadText(std::string_view fileURL);
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_AUTHENTICATION_DEVICE_USE_CASES_H_
