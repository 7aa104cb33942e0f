// The forget flow's repository: one operation per server call of ForgetRequest. The registry holds
// it under "ForgetRerpository"; the forget use cases are built over it.
//
// Every call carries the session token that the start-up stored: the step token that
// generateRequestToken() obtains is kept by the token store and sent nowhere.
//
// Thread contract: every operation may be called on any thread and reads the token when it is
// called; replies arrive on the URL session's queue.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_REPOSITORY_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_REPOSITORY_H_

#include <memory>
#include <string>
#include <vector>

#include "TalvexFramework/flows/authentication_forget/forget_request_models.h"
#include "TalvexFramework/networking/records/response_models.h"
#include "TalvexFramework/networking/startup/splash_response_models.h"
#include "platform/reactive/any_publisher.h"

namespace talvex {

class RequestManagerProtocol;

// Every call fails as the request pipeline makes it fail; a reply that does not decode fails with
// a DecodingError (not a TalvexError).
class ForgetRerpository {
 public:
  using Acknowledgement = platform::reactive::AnyPublisher<EmptyResponseModel>;

  virtual ~ForgetRerpository() = default;

  virtual platform::reactive::AnyPublisher<std::vector<ForgetStepModel>> getForgetSteps() = 0;
  // Stores the reply's token as the forget-step token before handing the reply on; a reply
  // without a token fails with UnExpectedError and stores nothing.
  virtual platform::reactive::AnyPublisher<TokenResponseModel> generateRequestToken(
      const std::string& nationalIdOrPassportNumber, TalvexForgetTypes step) = 0;
  virtual Acknowledgement initializeForgetRequest(TalvexForgetTypes step) = 0;
  virtual Acknowledgement validatePassword(const std::string& password, TalvexForgetTypes step) = 0;
  virtual platform::reactive::AnyPublisher<GetDefaultMailResponseModel> getDefaultMail() = 0;
  virtual Acknowledgement sendEmailOtp() = 0;
  virtual Acknowledgement validateEmailOtp(const std::string& otp) = 0;
  virtual Acknowledgement updatePassword(const std::string& newPassword, const std::string& confirmPassword) = 0;
  virtual Acknowledgement updateDeviceUDID(const std::string& imei, const std::string& deviceModel,
                                           const std::string& manufacturerName) = 0;
  virtual Acknowledgement updateLocation(const std::string& latitude, const std::string& longitude) = 0;
};

class ForgetRerpositoryImpl final : public ForgetRerpository {
 public:
  explicit ForgetRerpositoryImpl(std::shared_ptr<RequestManagerProtocol> requestManager)
      : requestManager_(std::move(requestManager)) {}

  const std::shared_ptr<RequestManagerProtocol>& requestManager() const { return requestManager_; }

  platform::reactive::AnyPublisher<std::vector<ForgetStepModel>> getForgetSteps() override;
  platform::reactive::AnyPublisher<TokenResponseModel> generateRequestToken(
      const std::string& nationalIdOrPassportNumber, TalvexForgetTypes step) override;
  Acknowledgement initializeForgetRequest(TalvexForgetTypes step) override;
  Acknowledgement validatePassword(const std::string& password, TalvexForgetTypes step) override;
  platform::reactive::AnyPublisher<GetDefaultMailResponseModel> getDefaultMail() override;
  Acknowledgement sendEmailOtp() override;
  Acknowledgement validateEmailOtp(const std::string& otp) override;
  Acknowledgement updatePassword(const std::string& newPassword, const std::string& confirmPassword) override;
  Acknowledgement updateDeviceUDID(const std::string& imei, const std::string& deviceModel,
                                   const std::string& manufacturerName) override;
  Acknowledgement updateLocation(const std::string& latitude, const std::string& longitude) override;

 private:
  const std::shared_ptr<RequestManagerProtocol> requestManager_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_REPOSITORY_H_
