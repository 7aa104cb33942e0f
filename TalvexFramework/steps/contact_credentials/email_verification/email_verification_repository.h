// The e-mail step's repository: one operation per server call, each with the stored session
// token. The registry holds it under "EmailVerificationRepository".
// Thread contract: may be called from any thread; a request is sent when its publisher is
// subscribed, and replies arrive on the URL session's queue.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_EMAIL_VERIFICATION_EMAIL_VERIFICATION_REPOSITORY_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_EMAIL_VERIFICATION_EMAIL_VERIFICATION_REPOSITORY_H_

#include <memory>
#include <string>
#include <vector>

#include "TalvexFramework/networking/records/response_models.h"
#include "TalvexFramework/steps/contact_credentials/email_verification/email_verification_models.h"
#include "platform/reactive/any_publisher.h"

namespace talvex {

class RequestManagerProtocol;

class EmailVerificationRepository {
 public:
  using Acknowledgement = platform::reactive::AnyPublisher<EmptyResponseModel>;

  virtual ~EmailVerificationRepository() = default;
  virtual Acknowledgement addEmail(const std::string& email) = 0;
  virtual Acknowledgement submitOtp(const std::string& otp) = 0;
  virtual Acknowledgement sendOtp() = 0;
  virtual platform::reactive::AnyPublisher<std::vector<VerifiedEmail>> getVerifiedEmails() = 0;
  virtual Acknowledgement setDefaultEmail(const std::string& email) = 0;
  virtual Acknowledgement deleteEmail(const std::string& email) = 0;
  virtual Acknowledgement approveEmails() = 0;
};

class EmailVerificationRepositoryImpl final : public EmailVerificationRepository {
 public:
  explicit EmailVerificationRepositoryImpl(std::shared_ptr<RequestManagerProtocol> requestManager)
      : requestManager_(std::move(requestManager)) {}

  Acknowledgement addEmail(const std::string& email) override;
  Acknowledgement submitOtp(const std::string& otp) override;
  Acknowledgement sendOtp() override;
  platform::reactive::AnyPublisher<std::vector<VerifiedEmail>> getVerifiedEmails() override;
  Acknowledgement setDefaultEmail(const std::string& email) override;
  Acknowledgement deleteEmail(const std::string& email) override;
  Acknowledgement approveEmails() override;

 private:
  const std::shared_ptr<RequestManagerProtocol> requestManager_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_EMAIL_VERIFICATION_EMAIL_VERIFICATION_REPOSITORY_H_
