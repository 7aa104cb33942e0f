/*
 * Checks that registerAuthenticationDependencies puts one repository and then twelve use cases
 * into a container in a fixed order, with every checked use case working over that same repository
 * and the repository built on the request manager registered beforehand. A second test checks that
 * the function dies when no request manager is registered.
 */
#include "TalvexFramework/flows/authentication_forget/register_authentication_dependencies.h"

#include <map>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TalvexFramework/flows/authentication_forget/authentication_credential_use_cases.h"
#include "TalvexFramework/flows/authentication_forget/authentication_device_use_cases.h"
#include "TalvexFramework/flows/authentication_forget/authentication_otp_use_cases.h"
#include "TalvexFramework/flows/authentication_forget/authentication_session_use_cases.h"
#include "TalvexFramework/networking/token/request_manager.h"

namespace talvex {
namespace {

// A registry that remembers the order of registrations.
class RecordingContainer final : public DIContainerProtocol {
 public:
  // Keys in the order store received them. A key stored twice appears twice here, while entries_
  // keeps only the last instance.
  std::vector<std::string> registered;

 protected:
  void store(std::string key, std::any instance) override {
    registered.push_back(key);
    entries_[std::move(key)] = std::move(instance);
  }
  // An unknown key aborts the process rather than returning an empty value.
  std::any lookup(std::string_view key) const override {
    auto found = entries_.find(key);
    if (found == entries_.end()) std::abort();
    return found->second;
  }

 private:
  // The transparent comparator lets find take a string_view without building a string.
  std::map<std::string, std::any, std::less<>> entries_;
};

template <typename UseCaseT>
std::shared_ptr<AuthenticationRepository> repositoryOf(const DIContainerProtocol& container, const char* key) {
  return container.resolve<UseCaseT>(key)->repository();
}

TEST(RegisterAuthenticationDependenciesTest, RegistersTheRepositoryThenTwelveUseCasesInOrder) {
  RecordingContainer container;
  // A manager with no collaborators; below it is only compared by identity.
  auto manager = std::make_shared<RequestManager>(nullptr, nullptr);
  container.registerService<RequestManagerProtocol>(manager, "RequestManagerProtocol");
  // Clearing drops the manager's own registration, so only what the function registers is
  // recorded.
  container.registered.clear();

  registerAuthenticationDependencies(container);

  EXPECT_THAT(container.registered,
              ::testing::ElementsAre("AuthenticationRepository", "InitializeAuthenticationRequestUseCase",
                                     "AuthenticatePasswordUseCase", "VerifyAuthenticationEmailOtpUseCase",
                                     "SendAuthenticationEmailOtpUseCase", "SendAuthenticationPhoneOtpUseCase",
                                     "VerifyAuthenticationPhoneOtpUseCase", "GetSecurityQuestionUseCase",
                                     "ValidateSecurityQuestionAuthenticationUseCase",
                                     "AuthenticateDeviceLocationUseCase", "AuthenticateFaceUseCase",
                                     "AuthenticateUsingSameUDIDUseCase", "AuthenticateIdOrPassportExpirationUseCase"));

  auto repository = container.resolve<AuthenticationRepository>("AuthenticationRepository");
  auto impl = std::dynamic_pointer_cast<AuthenticationRepositoryImpl>(repository);
  ASSERT_TRUE(impl);
  // The repository is built over the manager registered above, the same shared instance.
  EXPECT_EQ(impl->requestManager(), manager);
  // Every use case works over the one registered repository.
  EXPECT_EQ(repositoryOf<InitializeAuthenticationRequestUseCase>(container, "InitializeAuthenticationRequestUseCase"),
            repository);
  EXPECT_EQ(repositoryOf<AuthenticatePasswordUseCase>(container, "AuthenticatePasswordUseCase"), repository);
  EXPECT_EQ(repositoryOf<GetSecurityQuestionUseCase>(container, "GetSecurityQuestionUseCase"), repository);
  EXPECT_EQ(repositoryOf<AuthenticateFaceUseCase>(container, "AuthenticateFaceUseCase"), repository);
  EXPECT_EQ(
      repositoryOf<AuthenticateIdOrPassportExpirationUseCase>(container, "AuthenticateIdOrPassportExpirationUseCase"),
      repository);
}

// The shared registry is emptied first, so the lookup of "RequestManagerProtocol" fails. The
// expected death message names that key.
TEST(RegisterAuthenticationDependenciesDeathTest, NeedsTheRequestManager) {
  DIContainer::shared().removeAll();
  EXPECT_DEATH(registerAuthenticationDependencies(), "RequestManagerProtocol");
}

}  // namespace
}  // namespace talvex
