/*
 * Tests the process-wide Globales instance, which holds the init model, the close flag, the
 * presenting screen and the customer record. The instance outlives every test, so the fixture puts
 * each field back afterwards. Death tests run their body in a child process, which lets them see
 * the instance as first created. The tests cover updating the request id with and without a model,
 * a worker thread writing while the main thread reads, the customer record surviving a model
 * change, and the close flag's publisher.
 */
#include "TalvexFramework/core/state/globales.h"

#include <thread>

#include <gtest/gtest.h>

#include "TalvexFramework/core/state/customer_shared_data.h"

namespace talvex {
namespace {

// The customer record belongs to the document steps; Globales only holds the pointer, so
// an opaque one that owns a token object is enough to follow it.
std::shared_ptr<const CustomerDataModel> opaqueCustomerData(std::shared_ptr<int> owner) {
  // The aliasing constructor shares ownership of the token int while storing a pointer that these
  // tests only compare and never read through.
  return {owner, reinterpret_cast<const CustomerDataModel*>(owner.get())};
}

// Every field is set to a distinct value, so a later check can tell whether an update kept each
// one.
TalvexInitModel makeModel(TalvexMode mode, std::optional<std::string> requestId) {
  return TalvexInitModel({.tenantId = "tenant",
                          .tenantSecret = "secret",
                          .localizationCode = LocalizationEnum::ar,
                          .talvexMode = mode,
                          .applicantId = "applicant",
                          .correlationId = "correlation",
                          .isEgyptionNationalId = false,
                          .requestId = std::move(requestId)});
}

// Globales lives for the whole process, so the fixture puts back its initial values.
class GlobalesTest : public ::testing::Test {
 protected:
  void TearDown() override {
    Globales& g = Globales::shared();
    // These are the same empty values the first-access death test expects of a new instance.
    g.setTalvexInitModel(std::nullopt);
    g.setCloseSDK(false);
    g.setPresenterVC(nullptr);
    g.setCustomerData(nullptr);
  }
};

using GlobalesDeathTest = GlobalesTest;

// A death-test child runs this test alone, so it sees the instance as first created.
TEST_F(GlobalesDeathTest, FirstAccessGivesTheInitialValues) {
  // The child exits with 0 only if all four fields are empty and a second shared() call returns
  // the same object.
  EXPECT_EXIT(
      {
        Globales& g = Globales::shared();
        bool initial = !g.talvexInitModel() && !g.closeSDK() && !g.presenterVC() && !g.customerData();
        std::exit(initial && &g == &Globales::shared() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(GlobalesDeathTest, ReadingAnAbsentRecordIsFatal) {
  // The child process starts with no model, so requireInitModel must end it, and the output must
  // match "talvexInitModel".
  EXPECT_DEATH(Globales::shared().requireInitModel(), "talvexInitModel");
}

TEST_F(GlobalesTest, RequestIdUpdateKeepsTheOtherFields) {
  Globales& g = Globales::shared();
  g.setTalvexInitModel(makeModel(TalvexMode::onboarding, "host-request"));
  // Only the request id may change. The checks below confirm that tenant, applicant, correlation,
  // mode and language survive.
  g.updateRequestId("server-request");

  TalvexInitModel model = g.requireInitModel();
  EXPECT_EQ(model.requestId(), "server-request");
  EXPECT_EQ(model.tenantId(), "tenant");
  EXPECT_EQ(model.applicantId(), "applicant");
  EXPECT_EQ(model.correlationId(), "correlation");
  EXPECT_EQ(model.talvexMode(), TalvexMode::onboarding);
  EXPECT_EQ(model.localizationLanguage(), LocalizationEnum::ar);
}

TEST_F(GlobalesTest, RequestIdUpdateWithoutRecordDoesNothing) {
  // With no model there is nothing to update, and the update must not create a model either.
  Globales::shared().updateRequestId("server-request");
  EXPECT_FALSE(Globales::shared().talvexInitModel());
}

TEST_F(GlobalesTest, RequestIdWrittenOnAWorkerWhileTheMainThreadReads) {
  Globales& g = Globales::shared();
  g.setTalvexInitModel(makeModel(TalvexMode::onboarding, std::nullopt));
  // The model starts with no request id, so a read on the main thread may find none yet. Any id it
  // does find must start with "request-", which rfind at position 0 tests as a prefix. After the
  // join, the worker's last write, request-199, must be the value that stands.
  std::thread worker([&g] {
    for (int i = 0; i < 200; ++i) g.updateRequestId("request-" + std::to_string(i));
  });
  for (int i = 0; i < 200; ++i) {
    auto requestId = g.requireInitModel().requestId();
    if (requestId) {
      EXPECT_EQ(requestId->rfind("request-", 0), 0u);
    }
  }
  worker.join();
  EXPECT_EQ(g.requireInitModel().requestId(), "request-199");
}

TEST_F(GlobalesTest, CustomerDataOutlivesANewRecord) {
  Globales& g = Globales::shared();
  g.setTalvexInitModel(makeModel(TalvexMode::onboarding, std::nullopt));
  auto record = opaqueCustomerData(std::make_shared<int>(1));
  g.setCustomerData(record);

  // Replacing the model and setting the close flag must both leave alone the customer record set
  // before them.
  g.setTalvexInitModel(makeModel(TalvexMode::update, std::nullopt));
  g.setCloseSDK(false);

  EXPECT_EQ(g.customerData(), record);
  EXPECT_EQ(g.requireInitModel().talvexMode(), TalvexMode::update);
}

TEST(CustomerSharedDataTest, StartsWithoutCustomerId) {
  // A new CustomerSharedData has no customer id until one is set.
  CustomerSharedData data;
  EXPECT_FALSE(data.customerId());
  data.setCustomerId("customer");
  EXPECT_EQ(data.customerId(), "customer");
}

}  // namespace
}  // namespace talvex

namespace talvex {
namespace {

TEST(GlobalesCloseFlag, PublishesEachChange) {
  auto& g = Globales::shared();
  std::vector<bool> seen;
  // The expected {false, true, false} means the sink gets the current value on subscribing and
  // then one value for each set call. Because seen is declared before subscription, the
  // subscription is destroyed first, so the sink never writes into a destroyed vector.
  auto subscription = g.closeSDKPublisher().sink([&](bool value) { seen.push_back(value); });
  g.setCloseSDK(true);
  g.setCloseSDK(false);
  EXPECT_EQ(seen, (std::vector<bool>{false, true, false}));
  EXPECT_FALSE(g.closeSDK());
}

}  // namespace
}  // namespace talvex
