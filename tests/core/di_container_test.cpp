/*
 * Tests the shared dependency container and the RegistrationsOver helper. The container maps a
 * string key to one instance registered under a type, and resolve hands that same instance back
 * only when asked for that exact type. RegistrationsOver resolves a dependency that is already
 * registered and registers new services built over it. Every test uses the process-wide singleton,
 * so the fixture clears it before and after each test to keep registrations from leaking into the
 * next one. The death tests reuse the fixture under a name ending in DeathTest, which gtest runs
 * before the other suites.
 */
#include "TalvexFramework/core/registry/di_container.h"

#include "TalvexFramework/core/registry/registrations_over.h"

#include <gtest/gtest.h>

namespace talvex {
namespace {

// Abstract type used as the registration type, so tests can check that resolving goes by the
// registered type and not by the concrete class.
class RequestManagerProtocol {
 public:
  virtual ~RequestManagerProtocol() = default;
  virtual int id() const = 0;
};

// The id tells instances apart; for example, the replacement test checks that the resolved
// instance has id 2 and not 1.
class RequestManager : public RequestManagerProtocol {
 public:
  explicit RequestManager(int id) : id_(id) {}
  int id() const override { return id_; }

 private:
  int id_;
};

// Both hooks call removeAll because the container is global: a registration left over from one
// test would otherwise satisfy, or replace, a lookup in another.
class DIContainerTest : public ::testing::Test {
 protected:
  void SetUp() override { DIContainer::shared().removeAll(); }
  void TearDown() override { DIContainer::shared().removeAll(); }
  // A reference bound to the singleton, so every call in a test goes to the same container that
  // SetUp cleared.
  DIContainer& container = DIContainer::shared();
};

using DIContainerDeathTest = DIContainerTest;

// Two resolves return the registered pointer itself, which shows the container keeps the instance
// rather than building a new one on each call.
TEST_F(DIContainerTest, ResolvesTheRegisteredInstanceAsItsProtocol) {
  auto manager = std::make_shared<RequestManager>(1);
  container.registerService<RequestManagerProtocol>(manager, "RequestManagerProtocol");

  auto first = container.resolve<RequestManagerProtocol>("RequestManagerProtocol");
  auto second = container.resolve<RequestManagerProtocol>("RequestManagerProtocol");
  EXPECT_EQ(first.get(), manager.get());
  EXPECT_EQ(second.get(), manager.get());
}

// A second registerService under the same key replaces the first, and the container lets go of the
// first instance.
TEST_F(DIContainerTest, RegisteringAgainReplacesAndReleasesTheFirst) {
  auto firstManager = std::make_shared<RequestManager>(1);
  std::weak_ptr<RequestManager> weakFirst = firstManager;
  // The move leaves the container as the only owner of the first manager; if the local copy were
  // kept, weakFirst could not expire and the check below would fail.
  container.registerService<RequestManagerProtocol>(std::move(firstManager), "RequestManagerProtocol");
  container.registerService<RequestManagerProtocol>(std::make_shared<RequestManager>(2), "RequestManagerProtocol");

  EXPECT_EQ(container.resolve<RequestManagerProtocol>("RequestManagerProtocol")->id(), 2);
  EXPECT_TRUE(weakFirst.expired());
}

// removeAll drops only the container's own references; a shared_ptr obtained earlier still keeps
// the instance alive and usable.
TEST_F(DIContainerTest, RemoveAllKeepsInstancesThatOthersHold) {
  container.registerService<RequestManagerProtocol>(std::make_shared<RequestManager>(1), "RequestManagerProtocol");
  auto held = container.resolve<RequestManagerProtocol>("RequestManagerProtocol");
  container.removeAll();
  EXPECT_EQ(held->id(), 1);
}

// The fatal message must name the key that was asked for.
TEST_F(DIContainerDeathTest, MissingKeyIsFatal) {
  EXPECT_DEATH(container.resolve<RequestManagerProtocol>("DataParser"), "DataParser");
}

// After removeAll, a key that used to be registered fails in the same way as one that was never
// registered.
TEST_F(DIContainerDeathTest, RemovedKeyIsFatal) {
  container.registerService<RequestManagerProtocol>(std::make_shared<RequestManager>(1), "RequestManagerProtocol");
  container.removeAll();
  EXPECT_DEATH(container.resolve<RequestManagerProtocol>("RequestManagerProtocol"), "RequestManagerProtocol");
}

// The type check is exact: both an unrelated type and the concrete subclass of the registered
// protocol fail with the same message.
TEST_F(DIContainerDeathTest, ResolvingAsAnotherTypeIsFatal) {
  container.registerService<RequestManagerProtocol>(std::make_shared<RequestManager>(1), "RequestManagerProtocol");
  EXPECT_DEATH(container.resolve<std::string>("RequestManagerProtocol"), "not of the requested type");
  // The concrete class is another type than the protocol it was registered as.
  EXPECT_DEATH(container.resolve<RequestManager>("RequestManagerProtocol"), "not of the requested type");
}

// Gives the test a way to see which manager instance was injected into the repository.
class Repository {
 public:
  virtual ~Repository() = default;
  virtual const std::shared_ptr<RequestManagerProtocol>& manager() const = 0;
};

class RepositoryImpl : public Repository {
 public:
  // Takes the manager by value and moves it into the member, so the repository shares ownership
  // with the container.
  explicit RepositoryImpl(std::shared_ptr<RequestManagerProtocol> manager) : manager_(std::move(manager)) {}
  const std::shared_ptr<RequestManagerProtocol>& manager() const override { return manager_; }

 private:
  std::shared_ptr<RequestManagerProtocol> manager_;
};

// Built from a Repository, which is the constructor shape that RegistrationsOver<Repository>::add
// needs.
struct FetchUseCase {
  explicit FetchUseCase(std::shared_ptr<Repository> repository) : repository(std::move(repository)) {}
  std::shared_ptr<Repository> repository;
};
// Inherits FetchUseCase's constructor, so it is built the same way but registered under its own
// type and key.
struct SendUseCase : FetchUseCase {
  using FetchUseCase::FetchUseCase;
};

// add<Interface, Impl> builds Impl over the resolved dependency and registers it as Interface;
// add<T> uses T for both. add works on a const object and can be chained. The checks show that
// every service is built over the single instance already registered: the repository holds manager
// 7, and both use cases hold that same repository.
TEST_F(DIContainerTest, RegistrationsOverBuildEachServiceOverTheRegisteredDependency) {
  auto manager = std::make_shared<RequestManager>(7);
  container.registerService<RequestManagerProtocol>(manager, "RequestManagerProtocol");
  RegistrationsOver<RequestManagerProtocol>(container, "RequestManagerProtocol")
      .add<Repository, RepositoryImpl>("Repository");
  const RegistrationsOver<Repository> useCases(container, "Repository");
  useCases.add<FetchUseCase>("FetchUseCase").add<SendUseCase>("SendUseCase");

  auto repository = container.resolve<Repository>("Repository");
  EXPECT_EQ(repository->manager().get(), manager.get());
  EXPECT_EQ(container.resolve<FetchUseCase>("FetchUseCase")->repository.get(), repository.get());
  EXPECT_EQ(container.resolve<SendUseCase>("SendUseCase")->repository.get(), repository.get());
}

// Building the helper does not fail by itself; the missing dependency is fatal only inside add,
// and the message names the dependency's key.
TEST_F(DIContainerDeathTest, RegistrationOverAMissingDependencyIsFatal) {
  const RegistrationsOver<Repository> useCases(container, "Repository");
  EXPECT_DEATH(useCases.add<FetchUseCase>("FetchUseCase"), "Repository");
}

}  // namespace
}  // namespace talvex
