// The common shape of the authentication use cases (core/use_case.h) over the authentication
// repository.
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
class AuthenticationUseCase : public RepositoryUseCase<AuthenticationRepository, Params, Result> {
 public:
  using RepositoryUseCase<AuthenticationRepository, Params, Result>::RepositoryUseCase;

  const std::shared_ptr<AuthenticationRepository>& authenticationRepository() const { return this->repository_; }
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_AUTHENTICATION_USE_CASE_H_
