/*
 * Tests how hardware identifiers map to marketing names. modelName(identifier) translates a given
 * string, while UIDeviceModel::modelName() reads the device's own identifier once, through an
 * injected reader or uname, and keeps the result. Simulator architectures take the model from
 * SIMULATOR_MODEL_IDENTIFIER, so the fixture clears that variable and the reader around each test.
 */
#include <sys/utsname.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "TalvexFramework/core/device/device_model_name.h"

namespace talvex {
namespace {

class DeviceModelTest : public ::testing::Test {
 protected:
  // Clearing the variable keeps a model left by another test out of the simulator path.
  void SetUp() override { unsetenv("SIMULATOR_MODEL_IDENTIFIER"); }
  void TearDown() override {
    unsetenv("SIMULATOR_MODEL_IDENTIFIER");
    UIDeviceModel::setHardwareIdentifierReaderForTesting({});
  }
};

TEST_F(DeviceModelTest, KnownIdentifiersGiveTheirMarketingNames) {
  struct {
    const char* identifier;
    const char* name;
  } cases[] = {
      {"iPod5,1", "iPod touch (5th generation)"},
      {"iPhone3,3", "iPhone 4"},
      {"iPhone10,6", "iPhone X"},
      {"iPhone14,2", "iPhone 13 Pro"},
      {"iPhone14,6", "iPhone SE (3rd generation)"},
      {"iPhone16,2", "iPhone 15 Pro Max"},
      {"iPad2,5", "iPad mini"},
      {"iPad13,18", "iPad (10th generation)"},
      {"iPad8,10", "iPad Pro (11-inch) (2nd generation)"},
      {"iPad13,11", "iPad Pro (12.9-inch) (5th generation)"},
      {"AppleTV6,2", "Apple TV 4K"},
      {"AudioAccessory1,1", "HomePod"},
      {"AudioAccessory5,1", "HomePod mini"},
  };
  for (const auto& c : cases) EXPECT_EQ(modelName(c.identifier), c.name) << c.identifier;
}

TEST_F(DeviceModelTest, UnknownIdentifiersStayAsTheyAre) {
  // Lookup is exact: a newer number, different case, a trailing space, a missing second number and
  // the empty string all come back unchanged.
  for (const char* identifier : {"iPhone17,1", "iphone14,2", "iPhone14,2 ", "iPhone14", ""}) {
    EXPECT_EQ(modelName(identifier), identifier);
  }
}

TEST_F(DeviceModelTest, SimulatorsNameTheSimulatedModel) {
  // Each of these architectures counts as a simulator. Without the variable the name is generic; a
  // known model gets its marketing name after the prefix, and an unknown one keeps its identifier.
  // Uppercase ARM64 is not recognised.
  for (const char* simulator : {"i386", "x86_64", "arm64"}) {
    SCOPED_TRACE(simulator);
    unsetenv("SIMULATOR_MODEL_IDENTIFIER");
    EXPECT_EQ(modelName(simulator), "Simulator iOS");
    setenv("SIMULATOR_MODEL_IDENTIFIER", "iPhone16,1", 1);
    EXPECT_EQ(modelName(simulator), "Simulator iPhone 15 Pro");
    setenv("SIMULATOR_MODEL_IDENTIFIER", "iPhone17,3", 1);
    EXPECT_EQ(modelName(simulator), "Simulator iPhone17,3");
  }
  EXPECT_EQ(modelName("ARM64"), "ARM64");
}

TEST_F(DeviceModelTest, TheNameIsComputedOnceAndKept) {
  int reads = 0;
  UIDeviceModel::setHardwareIdentifierReaderForTesting([&reads] {
    ++reads;
    return std::string("x86_64");
  });
  setenv("SIMULATOR_MODEL_IDENTIFIER", "iPhone16,1", 1);
  const std::string& first = UIDeviceModel::modelName();
  EXPECT_EQ(first, "Simulator iPhone 15 Pro");
  // Changing the variable after the first call has no effect: the same reference comes back and
  // the reader ran only once.
  setenv("SIMULATOR_MODEL_IDENTIFIER", "iPhone14,2", 1);
  EXPECT_EQ(UIDeviceModel::modelName(), "Simulator iPhone 15 Pro");
  EXPECT_EQ(&UIDeviceModel::modelName(), &first);
  EXPECT_EQ(reads, 1);
}

TEST_F(DeviceModelTest, ConcurrentFirstReadsComputeOnce) {
  std::atomic<int> reads{0};
  UIDeviceModel::setHardwareIdentifierReaderForTesting([&reads] {
    ++reads;
    return std::string("iPad14,5");
  });
  std::vector<const std::string*> seen(8);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < seen.size(); ++i) {
    // Eight threads race on the first call; a single reader call and one shared string show the
    // name is computed once.
    threads.emplace_back([&seen, i] { seen[i] = &UIDeviceModel::modelName(); });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(reads.load(), 1);
  for (const std::string* name : seen) EXPECT_EQ(name, seen[0]);
  EXPECT_EQ(*seen[0], "iPad Pro (12.9-inch) (6th generation)");
}

TEST_F(DeviceModelTest, TheKernelsMachineFieldIsTheDefaultIdentifier) {
  struct utsname record;
  std::memset(&record, 0, sizeof record);
  // With no reader injected, the kept name matches translating the kernel's machine field.
  ASSERT_EQ(uname(&record), 0);
  EXPECT_EQ(UIDeviceModel::modelName(), modelName(record.machine));
}

}  // namespace
}  // namespace talvex
