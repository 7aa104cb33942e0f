// The password step's repository: sends the chosen password with the session token. The registry
// holds it under "PasswordRepository".
// Thread contract: may be called from any thread; replies arrive on the URL session's queue.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_PASSWORD_PASSWORD_REPOSITORY_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_PASSWORD_PASSWORD_REPOSITORY_H_

#include <memory>
#include <string>

#include "TalvexFramework/networking/records/response_models.h"
#include "platform/reactive/any_publisher.h"

namespace talvex {

class RequestManagerProtocol;

class PasswordRepository {
 public:
  virtual ~PasswordRepository() = default;
  virtual platform::reactive::AnyPublisher<EmptyResponseModel> submitPassword(const std::string& password) = 0;
};

class PasswordRepositoryImpl final : public PasswordRepository {
 public:
  explicit PasswordRepositoryImpl(std::shared_ptr<RequestManagerProtocol> requestManager)
      : requestManager_(std::move(requestManager)) {}

  platform::reactive::AnyPublisher<EmptyResponseModel> submitPassword(const std::string& password) override;

 private:
  const std::shared_ptr<RequestManagerProtocol> requestManager_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_PASSWORD_PASSWORD_REPOSITORY_H_
