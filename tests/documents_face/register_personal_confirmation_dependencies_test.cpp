/*
 * Tests registerPersonalConfirmationDependencies against a container that records its keys,
 * preloaded with a request manager. The test checks the order of the nine registrations, checks
 * that both repositories hold that same manager, and checks that the use cases resolve to the
 * matching repository. A second fill must register new instances. A death test runs the overload
 * without arguments on an emptied shared container and expects it to abort, with the missing key
 * in its output.
 */
#include "TalvexFramework/steps/documents_face/personal_confirmation/register_personal_confirmation_dependencies.h"

#include <any>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TalvexFramework/networking/token/request_manager.h"
#include "TalvexFramework/steps/documents_face/national_id/national_id_use_cases.h"
#include "TalvexFramework/steps/documents_face/passport/passport_use_cases.h"

namespace talvex {
namespace {

// Records every key in the order it was stored. A lookup of an unknown key aborts instead of
// returning an empty std::any.
class RecordingContainer final : public DIContainerProtocol {
 public:
  std::vector<std::string> registered;

 protected:
  void store(std::string key, std::any instance) override {
    registered.push_back(key);
    // Storing a key again replaces its entry and records the key once more.
    entries_[std::move(key)] = std::move(instance);
  }
  std::any lookup(std::string_view key) const override {
    auto found = entries_.find(key);
    if (found == entries_.end()) std::abort();
    return found->second;
  }

 private:
  // std::less<> lets find take the string_view key without building a std::string.
  std::map<std::string, std::any, std::less<>> entries_;
};

TEST(RegisterPersonalConfirmationDependenciesTest, RegistersBothRepositoriesAndTheSevenUseCasesInOrder) {
  RecordingContainer container;
  auto manager = std::make_shared<RequestManager>(nullptr, nullptr);
  container.registerService<RequestManagerProtocol>(manager, "RequestManagerProtocol");
  // Cleared so that only the function's own registrations are compared.
  container.registered.clear();

  registerPersonalConfirmationDependencies(container);

  EXPECT_THAT(container.registered,
              ::testing::ElementsAre("NationalIdRepository", "PassportRepository", "UploadNationalIdFrontImageUseCase",
                                     "ApproveFrontNationalIdUseCase", "ApproveBackNationalIdUseCase",
                                     "UploadNationalIdBackImageUseCase", "UploadPassportImageUseCase",
                                     "ApprovePassportUseCase", "SelectPersonaliConfirmationsUseCase"));
  auto nationalId = container.resolve<NationalIdRepository>("NationalIdRepository");
  // The cast to the implementation type is needed to reach requestManager(), which the checks call
  // only on the Impl type.
  EXPECT_EQ(std::dynamic_pointer_cast<NationalIdRepositoryImpl>(nationalId)->requestManager(), manager);
  auto passport = container.resolve<PassportRepository>("PassportRepository");
  EXPECT_EQ(std::dynamic_pointer_cast<PassportRepositoryImpl>(passport)->requestManager(), manager);
  EXPECT_EQ(container.resolve<UploadNationalIdFrontImageUseCase>("UploadNationalIdFrontImageUseCase")->repository(),
            nationalId);
  EXPECT_EQ(container.resolve<ApproveBackNationalIdUseCase>("ApproveBackNationalIdUseCase")->repository(), nationalId);
  EXPECT_EQ(container.resolve<SelectPersonaliConfirmationsUseCase>("SelectPersonaliConfirmationsUseCase")->repository(),
            nationalId);
  EXPECT_EQ(container.resolve<ApprovePassportUseCase>("ApprovePassportUseCase")->repository(), passport);

  // Another fill makes new instances.
  registerPersonalConfirmationDependencies(container);
  // The second fill overwrites the entry, so resolving gives a different repository object.
  EXPECT_NE(container.resolve<NationalIdRepository>("NationalIdRepository"), nationalId);
}

TEST(RegisterPersonalConfirmationDependenciesDeathTest, NeedsTheRequestManager) {
  // With the shared container emptied, the request manager cannot be resolved, and the death
  // output must name "RequestManagerProtocol".
  DIContainer::shared().removeAll();
  EXPECT_DEATH(registerPersonalConfirmationDependencies(), "RequestManagerProtocol");
}

}  // namespace
}  // namespace talvex
