#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/device/device.h"
#include "platform/foundation/app_home.h"
#include "platform/foundation/file_manager.h"
#include "platform/foundation/user_defaults.h"
#include "platform/foundation/uuid.h"
#include "support/test_environment.h"

namespace platform::foundation {
namespace {

namespace fs = std::filesystem;

unsigned modeOf(const fs::path& path) {
  struct stat st{};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

std::string readText(const fs::path& path) {
  auto bytes = FileManager::contents(path);
  return bytes ? std::string(bytes->begin(), bytes->end()) : "<unreadable>";
}

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = talvex::testing::appHome() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir_);
    ASSERT_TRUE(FileManager::createPrivateDirectories(dir_));
  }
  fs::path dir_;
};

TEST(PlainFileName, AcceptsOnlyOneEntryOfAFolder) {
  struct Case {
    std::string name;
    bool plain;
  };
  const Case cases[] = {
      {"faceImage.png", true}, {"frontImage", true},   {".hidden", true}, {"a..b", true},
      {"..", false},           {".", false},           {"", false},       {"../x", false},
      {"a/b", false},          {"/etc/passwd", false}, {"x/", false},     {std::string("a\0b", 3), false},
  };
  for (const auto& c : cases) EXPECT_EQ(isPlainFileName(c.name), c.plain) << c.name;
}

TEST_F(FilesTest, AtomicWriteReplacesContentsWithPrivateModeAndNoLeftovers) {
  const fs::path file = dir_ / "store.json";
  ASSERT_TRUE(FileManager::writeAtomically(file, dataFromText("first")));
  ASSERT_TRUE(FileManager::writeAtomically(file, dataFromText("second, longer")));
  EXPECT_EQ(readText(file), "second, longer");
  EXPECT_EQ(modeOf(file), 0600u);
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir_)) ++entries;
  EXPECT_EQ(entries, 1) << "temporary files were left behind";
}

TEST_F(FilesTest, FailedAtomicWriteKeepsTheOldFile) {
  const fs::path file = dir_ / "kept";
  ASSERT_TRUE(FileManager::writeAtomically(file, dataFromText("old")));
  EXPECT_FALSE(FileManager::writeAtomically(dir_ / "missing-folder" / "kept", dataFromText("new")));
  // A folder where the file should go cannot be replaced by a file.
  fs::create_directory(dir_ / "folder");
  EXPECT_FALSE(FileManager::writeAtomically(dir_ / "folder", dataFromText("new")));
  EXPECT_TRUE(fs::is_directory(dir_ / "folder"));
  EXPECT_EQ(readText(file), "old");
}

TEST_F(FilesTest, ExistenceRemovalAndReads) {
  const fs::path file = dir_ / "a.png";
  EXPECT_FALSE(FileManager::fileExists(file));
  EXPECT_FALSE(FileManager::contents(file).has_value());
  EXPECT_FALSE(FileManager::removeItem(file));
  ASSERT_TRUE(FileManager::writeAtomically(file, Data{0x00, 0xFF}));
  EXPECT_TRUE(FileManager::isRegularFile(file));
  EXPECT_EQ(FileManager::contents(file), (Data{0x00, 0xFF}));
  EXPECT_FALSE(FileManager::isRegularFile(dir_));
  EXPECT_FALSE(FileManager::contents(dir_).has_value());

  // Removing a link removes the link only.
  fs::create_symlink(file, dir_ / "link");
  EXPECT_TRUE(FileManager::removeItem(dir_ / "link"));
  EXPECT_TRUE(FileManager::fileExists(file));
  EXPECT_TRUE(FileManager::removeItem(file));
  EXPECT_FALSE(FileManager::fileExists(file));
}

// Reads whole files whatever their size says: a large one byte for byte, in a buffer of its own size
// (not one grown past it only to find the end), an empty one, and one whose size reads 0 while it
// has text (as the kernel's files do).
TEST_F(FilesTest, ReadsWholeFilesOfAnyReportedSize) {
  Data large(3 * 1024 * 1024 + 7);
  for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<std::uint8_t>((i * 131) >> 3);
  ASSERT_TRUE(FileManager::writeAtomically(dir_ / "large", large));
  const std::optional<Data> read = FileManager::contents(dir_ / "large");
  EXPECT_EQ(read, large);
  if (read) EXPECT_EQ(read->capacity(), large.size());
  ASSERT_TRUE(FileManager::writeAtomically(dir_ / "empty", Data{}));
  EXPECT_EQ(FileManager::contents(dir_ / "empty"), Data{});
  ASSERT_EQ(fs::file_size("/proc/self/status"), 0u);
  EXPECT_NE(readText("/proc/self/status").find("VmRSS:"), std::string::npos);
}

// A sparse file of `size` bytes: as large as a damaged file can be, at no cost to the disk.
void makeSparseFile(const fs::path& path, off_t size) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(::ftruncate(fd, size), 0);
  ::close(fd);
}

// Damaged files the framework keeps for itself: a FIFO is never waited on and a file past what
// it can hold is never read, both taken as no file; at the bound a file still reads.
TEST_F(FilesTest, ReadsNeitherAFifoNorAFilePastTheBound) {
  const fs::path fifo = dir_ / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(FileManager::contents(fifo).has_value());
  EXPECT_FALSE(FileManager::contents(fifo, 64).has_value());

  const fs::path huge = dir_ / "huge";
  makeSparseFile(huge, off_t{2} << 30);
  EXPECT_FALSE(FileManager::contents(huge, 64).has_value());

  ASSERT_TRUE(FileManager::writeAtomically(dir_ / "fits", Data(64, 0x41)));
  EXPECT_EQ(FileManager::contents(dir_ / "fits", 64), Data(64, 0x41));
  EXPECT_FALSE(FileManager::contents(dir_ / "fits", 63).has_value());
}

// The vendor identifier's file and the stored defaults, damaged as a FIFO or as a 2 GB file with no
// line end: each is taken as absent and replaced, without waiting or reading gigabytes.
TEST(AppHomeFiles, DamagedVendorIdentifierAndDefaultsFilesAreReplacedNotRead) {
  const fs::path vendorFile = appHome() / ".identifierForVendor";
  const fs::path defaultsFile = appHome() / "damaged-defaults.json";
  for (const bool asFifo : {true, false}) {
    SCOPED_TRACE(asFifo ? "FIFO" : "2 GB file");
    for (const fs::path& file : {vendorFile, defaultsFile}) {
      fs::remove(file);
      if (asFifo) {
        ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
      } else {
        makeSparseFile(file, off_t{2} << 30);
      }
    }
    device::UIDevice::current().resetIdentifierForTesting();
    const std::optional<UUID> identifier = device::UIDevice::current().identifierForVendor();
    ASSERT_TRUE(identifier.has_value());
    EXPECT_EQ(readText(vendorFile), identifier->uuidString());
    device::UIDevice::current().resetIdentifierForTesting();
    EXPECT_EQ(device::UIDevice::current().identifierForVendor(), identifier);

    UserDefaults defaults(defaultsFile);
    EXPECT_FALSE(defaults.string("talvexAccessToken").has_value());
    defaults.setString("token", "talvexAccessToken");
    EXPECT_EQ(UserDefaults(defaultsFile).string("talvexAccessToken"), "token");
  }
  fs::remove(defaultsFile);
}

TEST_F(FilesTest, NewFoldersArePrivate) {
  const fs::path nested = dir_ / "a" / "b";
  ASSERT_TRUE(FileManager::createPrivateDirectories(nested));
  EXPECT_EQ(modeOf(dir_ / "a"), 0700u);
  EXPECT_EQ(modeOf(nested), 0700u);
  EXPECT_EQ(modeOf(dir_), 0700u);
}

TEST(AppHome, FollowsTheSettingAndKeepsDocumentsPrivate) {
  EXPECT_EQ(appHome(), talvex::testing::appHome());
  const fs::path documents = documentsDirectory();
  EXPECT_EQ(documents, talvex::testing::appHome() / "Documents");
  EXPECT_TRUE(fs::is_directory(documents));
  EXPECT_EQ(modeOf(documents), 0700u);
}

TEST(AppHome, DefaultsToTheXdgDataFolderNamedAfterTheProgram) {
  const std::string saved = std::getenv("TALVEX_APP_HOME");
  const fs::path xdg = talvex::testing::appHome() / "xdg";
  unsetenv("TALVEX_APP_HOME");
  setenv("XDG_DATA_HOME", xdg.c_str(), 1);
  const fs::path home = appHome();
  setenv("TALVEX_APP_HOME", saved.c_str(), 1);
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(appName(), "talvex_tests_platform");
  EXPECT_EQ(home, xdg / "talvex_tests_platform");
  EXPECT_EQ(modeOf(home), 0700u);
}

}  // namespace
}  // namespace platform::foundation
