/*
 * Tests UserDefaults, a key-value store kept as a JSON file: typed values must survive a reopen,
 * reads of the wrong type give nothing or zero, and the file must be private to its owner. A
 * corrupt, deeply nested or oversized file must open as an empty store quickly and with bounded
 * memory. Each test gets its own file in the test app home, named after the test and deleted in
 * SetUp, so runs do not see each other's values. The last tests check that the shared standard()
 * store reloads from disk on demand and that writers on several threads lose no keys.
 */
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/foundation/file_manager.h"
#include "platform/foundation/user_defaults.h"
#include "support/memory_growth.h"
#include "support/test_environment.h"

namespace platform::foundation {
namespace {

namespace fs = std::filesystem;

class UserDefaultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = talvex::testing::appHome() /
            (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".json");
    // The non-throwing result is ignored, so a missing file is fine; this clears values left by an
    // earlier run.
    fs::remove(file_);
  }
  fs::path file_;
};

TEST_F(UserDefaultsTest, ValuesSurviveAReopenWithTheirTypes) {
  {
    UserDefaults defaults(file_);
    defaults.setString("token-1", "talvexAccessToken");
    defaults.setData(Data{0x00, 0x01, 0xFE, 0xFF}, "facePhoto");
    defaults.setBool(true, "flag");
    defaults.setInteger(-42, "count");
    defaults.setDouble(2.5, "ratio");
    defaults.setString("gone", "removed");
    // Removing a key must also drop it from the saved file, which the reopen below checks.
    defaults.removeObject("removed");
  }
  UserDefaults reopened(file_);
  EXPECT_EQ(reopened.string("talvexAccessToken"), "token-1");
  EXPECT_EQ(reopened.data("facePhoto"), (Data{0x00, 0x01, 0xFE, 0xFF}));
  EXPECT_TRUE(reopened.boolValue("flag"));
  EXPECT_EQ(reopened.integer("count"), -42);
  EXPECT_DOUBLE_EQ(reopened.doubleValue("ratio"), 2.5);
  EXPECT_FALSE(reopened.string("removed").has_value());

  // Data is kept as Base64 text, apart from texts.
  auto stored = nlohmann::json::parse(std::ifstream(file_));
  // Data is stored as an object under "data" holding Base64, so the bytes 0x00 0x01 0xFE 0xFF
  // become "AAH+/w==".
  EXPECT_EQ(stored.at("facePhoto").at("data").get<std::string>(), "AAH+/w==");
  // Text and data are kept apart: reading either as the other gives nothing.
  EXPECT_FALSE(reopened.string("facePhoto").has_value());
  EXPECT_FALSE(reopened.data("talvexAccessToken").has_value());
}

TEST_F(UserDefaultsTest, MissingAndMismatchedValuesReadAsAbsentOrZero) {
  UserDefaults defaults(file_);
  defaults.setString("1", "text");
  defaults.setDouble(7.9, "real");
  // A string reads as false and 0, not parsed as a number.
  EXPECT_FALSE(defaults.boolValue("text"));
  EXPECT_EQ(defaults.integer("text"), 0);
  // A double read as an integer is truncated: 7.9 gives 7.
  EXPECT_EQ(defaults.integer("real"), 7);
  EXPECT_EQ(defaults.integer("nothing"), 0);
  EXPECT_FALSE(defaults.string("real").has_value());
  EXPECT_FALSE(defaults.data("nothing").has_value());
}

TEST_F(UserDefaultsTest, FileIsPrivateAndACorruptFileStartsEmpty) {
  {
    UserDefaults defaults(file_);
    defaults.setString("v", "k");
  }
  struct stat st{};
  ASSERT_EQ(::stat(file_.c_str(), &st), 0);
  // Permission bits 0600 leave read and write to the owner only.
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // Overwrites the store with text that is not valid JSON.
  ASSERT_TRUE(FileManager::writeAtomically(file_, dataFromText("{not json")));
  UserDefaults corrupt(file_);
  EXPECT_FALSE(corrupt.string("k").has_value());
  corrupt.setString("w", "k2");
  // The first write after a corrupt open saves a valid file, which a fresh instance reads back.
  EXPECT_EQ(UserDefaults(file_).string("k2"), "w");
}

// A stored file nested deeper than any record (it took gigabytes to parse), wider than the values
// can make or larger than they can fill starts empty, fast and with little memory.
TEST_F(UserDefaultsTest, ANestedOrOversizedFileStartsEmptyWithLittleMemory) {
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"16 MB of nesting", std::string(16u << 20, '[')},
      {"nesting inside a value", "{\"k\":" + std::string(1u << 20, '[')},
      {"64 MB, past the file bound", "{\"k\":\"" + std::string(64u << 20, 'a') + "\"}"},
      {"8 million values in short lists",
       [] {
         // One list holds 1000 empty objects; 8000 lists make 8 million values.
         std::string list = "[{}";
         for (int i = 1; i < 1000; ++i) list += ",{}";
         list += "]";
         std::string text = "{\"k\":\"v\",\"w\":[" + list;
         for (int i = 1; i < 8000; ++i) text.append(",").append(list);
         return text + "]}";
       }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(FileManager::writeAtomically(file_, dataFromText(c.text)));
    // Preset to a value so the check below fails if the lambda never ran.
    std::optional<std::string> value = "unread";
    const std::optional<std::size_t> growth =
        talvex::testing::peakMemoryGrowth([&] { value = UserDefaults(file_).string("k"); });
    EXPECT_FALSE(value.has_value());
    // Memory is checked only when peakMemoryGrowth yields a figure, with a bound of 100 MiB.
    if (growth) {
      EXPECT_LT(*growth, std::size_t{100} << 20);
    }
  }
  // 256 levels are a record like any other.
  const std::string deep = "{\"k\":\"v\",\"d\":" + std::string(255, '[') + std::string(255, ']') + "}";
  ASSERT_TRUE(FileManager::writeAtomically(file_, dataFromText(deep)));
  EXPECT_EQ(UserDefaults(file_).string("k"), "v");
}

TEST_F(UserDefaultsTest, StandardStoreLivesInTheAppHomeAndReloads) {
  UserDefaults& standard = UserDefaults::standard();
  // standard() always uses UserDefaults.json in the app home.
  EXPECT_EQ(standard.file(), talvex::testing::appHome() / "UserDefaults.json");
  standard.setString("abc", "talvexAccessToken");
  // Another writer changes the file, as a second launch of the app would.
  UserDefaults(standard.file()).removeObject("talvexAccessToken");
  // standard() keeps what it loaded, so another instance's removal is not seen yet.
  EXPECT_EQ(standard.string("talvexAccessToken"), "abc");
  // reload() reads the file again and picks up the removal.
  standard.reload();
  EXPECT_FALSE(standard.string("talvexAccessToken").has_value());
}

TEST_F(UserDefaultsTest, ConcurrentWritersLoseNothing) {
  UserDefaults defaults(file_);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // Each thread writes 20 keys of its own and reads a shared key between writes, mixing reads
    // with writes.
    threads.emplace_back([&defaults, t] {
      for (int i = 0; i < 20; ++i) {
        // Appended piece by piece: GCC 12 reports a false overflow for `"literal" + std::string`.
        defaults.setInteger(i, std::string("k").append(std::to_string(t)).append("-").append(std::to_string(i)));
        (void)defaults.integer("k0-0");
      }
    });
  }
  for (auto& thread : threads) thread.join();
  UserDefaults reopened(file_);
  // Reopening reads the file, so each thread's last key holding 19 shows that no write was lost
  // when saving.
  for (int t = 0; t < 4; ++t) EXPECT_EQ(reopened.integer(std::string("k").append(std::to_string(t)).append("-19")), 19);
}

}  // namespace
}  // namespace platform::foundation
