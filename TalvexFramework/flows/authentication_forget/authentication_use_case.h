// The common shape of the authentication use cases: one field, the authentication repository,
// and one operation that builds the call's record from the parameters and returns the
// repository's reply unchanged.
//
// Thread contract: execute() may be called from any thread; replies arrive on the URL session's
// queue.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_AUTHENTICATION_USE_CASE_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_AUTHENTICATION_USE_CASE_H_

#include <memory>

#include "TalvexFramework/core/use_case.h"
#include "TalvexFramework/flows/authentication_forget/authentication_repository.h"

namespace talvex {

template <typename Params, typename Result>
class AuthenticationUseCase : public UseCase<Params, Result> {
 public:
  explicit AuthenticationUseCase(std::shared_ptr<AuthenticationRepository> authenticationRepository)
      : authenticationRepository_(std::move(authenticationRepository)) {}

  const std::shared_ptr<AuthenticationRepository>& authenticationRepository() const {
    return authenticationRepository_;
  }

 protected:
  const std::shared_ptr<AuthenticationRepository> authenticationRepository_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_AUTHENTICATION_USE_CASE_H_
