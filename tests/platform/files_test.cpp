#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <expected>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/device/device.h"
#include "platform/foundation/app_home.h"
#include "platform/foundation/file_manager.h"
#include "platform/foundation/user_defaults.h"
#include "platform/foundation/uuid.h"
#include "support/memory_growth.h"
#include "support/test_environment.h"

namespace platform::foundation {
namespace {

namespace fs = std::filesystem;

unsigned modeOf(const fs::path& path) {
  struct stat st{};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

// Far above any file these tests write.
constexpr std::uintmax_t kAnySize = std::uintmax_t{1} << 32;

std::string readText(const fs::path& path) {
  auto bytes = FileManager::contents(path, kAnySize);
  return bytes ? std::string(bytes->begin(), bytes->end()) : "<unreadable>";
}

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = talvex::testing::appHome() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir_);
    ASSERT_TRUE(FileManager::createPrivateDirectories(dir_));
  }
  // A process a test started ends with the test, however the test ended.
  void TearDown() override {
    if (child_ <= 0) return;
    ::kill(child_, SIGKILL);
    ::waitpid(child_, nullptr, 0);
  }
  fs::path dir_;
  pid_t child_ = 0;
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
  EXPECT_FALSE(FileManager::contents(file, kAnySize).has_value());
  EXPECT_FALSE(FileManager::removeItem(file));
  ASSERT_TRUE(FileManager::writeAtomically(file, Data{0x00, 0xFF}));
  EXPECT_TRUE(FileManager::isRegularFile(file));
  EXPECT_EQ(FileManager::contents(file, kAnySize), (Data{0x00, 0xFF}));
  EXPECT_FALSE(FileManager::isRegularFile(dir_));
  EXPECT_FALSE(FileManager::contents(dir_, kAnySize).has_value());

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
  const std::optional<Data> read = FileManager::contents(dir_ / "large", kAnySize);
  EXPECT_EQ(read, large);
  if (read) {
    EXPECT_EQ(read->capacity(), large.size());
  }
  ASSERT_TRUE(FileManager::writeAtomically(dir_ / "empty", Data{}));
  EXPECT_EQ(FileManager::contents(dir_ / "empty", kAnySize), Data{});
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

// A file that reports no size grows its buffer as it is read, and no buffer passes the maximum: the
// environment of a child (a kernel file that reports 0 bytes and holds what the child was given),
// read with a maximum between two of the buffer's doublings.
TEST_F(FilesTest, AFileThatReportsNoSizeIsReadWithoutABufferPastTheMaximum) {
  std::string variable = "FILLER=" + std::string(100000, 'x');
  char* const arguments[] = {const_cast<char*>("sleep"), const_cast<char*>("30"), nullptr};
  char* const environment[] = {variable.data(), nullptr};
  ASSERT_EQ(::posix_spawn(&child_, "/bin/sleep", nullptr, nullptr, arguments, environment), 0);
  const fs::path file = "/proc/" + std::to_string(child_) + "/environ";
  // The child's environment shows once its program has started.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (FileManager::contents(file, kAnySize).value_or(Data{}).empty() &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::yield();
  }
  ASSERT_EQ(fs::file_size(file), 0u);
  const std::size_t size = variable.size() + 1;  // and its NUL
  for (const std::uintmax_t maximum : {size, size + 1000}) {
    const std::optional<Data> bytes = FileManager::contents(file, maximum);
    ASSERT_TRUE(bytes.has_value()) << maximum;
    EXPECT_EQ(bytes->size(), size);
    EXPECT_LE(bytes->capacity(), maximum);
  }
  EXPECT_EQ(FileManager::read(file, size - 1).error(), FileReadFailure::tooLarge);
}

// Damaged files the framework keeps for itself: a FIFO is never waited on and a file past what
// it can hold is never read, both taken as no file; at the bound a file still reads.
TEST_F(FilesTest, ReadsNeitherAFifoNorAFilePastTheBound) {
  const fs::path fifo = dir_ / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(FileManager::contents(fifo, kAnySize).has_value());
  EXPECT_FALSE(FileManager::contents(fifo, 64).has_value());

  const fs::path huge = dir_ / "huge";
  makeSparseFile(huge, off_t{2} << 30);
  EXPECT_FALSE(FileManager::contents(huge, 64).has_value());

  ASSERT_TRUE(FileManager::writeAtomically(dir_ / "fits", Data(64, 0x41)));
  EXPECT_EQ(FileManager::contents(dir_ / "fits", 64), Data(64, 0x41));
  EXPECT_FALSE(FileManager::contents(dir_ / "fits", 63).has_value());
}

// What a folder the program reads may hold where a file is expected.
enum class Entry {
  nothing,
  regularFile,
  linkToOutsideFile,
  linkToEndlessFile,  // the kernel's page map: reported size 0, terabytes long
  fifo,
  linkToFifo,
  emptyFolder,
  folderWithAFile,
  overLongFile,  // 2 GB, sparse
};

const char* nameOf(Entry entry) {
  switch (entry) {
    case Entry::nothing:
      return "nothing";
    case Entry::regularFile:
      return "regular file";
    case Entry::linkToOutsideFile:
      return "link to an outside file";
    case Entry::linkToEndlessFile:
      return "link to /proc/self/pagemap";
    case Entry::fifo:
      return "FIFO";
    case Entry::linkToFifo:
      return "link to a FIFO";
    case Entry::emptyFolder:
      return "empty folder";
    case Entry::folderWithAFile:
      return "folder with a file";
    case Entry::overLongFile:
      return "2 GB file";
  }
  return "?";
}

// Makes `entry` at `path`, after removing whatever was there and beside it. A regular file and the
// outside file a link names (made in `outside`) hold `text`.
void makeEntry(Entry entry, const fs::path& path, const std::string& text, const fs::path& outside) {
  for (const auto& old : fs::directory_iterator(path.parent_path())) {
    if (old.path().filename().string().starts_with(path.filename().string())) fs::remove_all(old.path());
  }
  fs::create_directories(outside);
  const fs::path outsideFile = outside / "outside-file";
  const fs::path outsideFifo = outside / "outside-fifo";
  switch (entry) {
    case Entry::nothing:
      return;
    case Entry::regularFile:
      ASSERT_TRUE(FileManager::writeAtomically(path, dataFromText(text)));
      return;
    case Entry::linkToOutsideFile:
      ASSERT_TRUE(FileManager::writeAtomically(outsideFile, dataFromText(text)));
      fs::create_symlink(outsideFile, path);
      return;
    case Entry::linkToEndlessFile:
      fs::create_symlink("/proc/self/pagemap", path);
      return;
    case Entry::fifo:
      ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
      return;
    case Entry::linkToFifo:
      fs::remove(outsideFifo);
      ASSERT_EQ(::mkfifo(outsideFifo.c_str(), 0600), 0);
      fs::create_symlink(outsideFifo, path);
      return;
    case Entry::emptyFolder:
      fs::create_directory(path);
      return;
    case Entry::folderWithAFile:
      fs::create_directory(path);
      ASSERT_TRUE(FileManager::writeAtomically(path / "kept", dataFromText(text)));
      return;
    case Entry::overLongFile:
      makeSparseFile(path, off_t{2} << 30);
      return;
  }
}

// The bounded read, following links or not, on every kind of entry: only a regular file within the
// maximum gives bytes; an endless file reached through a link stops at the maximum, fast and with
// little memory; nothing is waited on.
TEST_F(FilesTest, ABoundedReadOfEveryKindOfEntry) {
  using Result = std::expected<Data, FileReadFailure>;
  const std::string text = R"({"marker":"outside"})";
  const Result bytes = dataFromText(text);
  const auto failure = [](FileReadFailure reason) { return Result(std::unexpected(reason)); };
  const struct {
    Entry entry;
    Result followed;
    Result notFollowed;
  } cases[] = {
      {Entry::nothing, failure(FileReadFailure::unreadable), failure(FileReadFailure::unreadable)},
      {Entry::regularFile, bytes, bytes},
      {Entry::linkToOutsideFile, bytes, failure(FileReadFailure::notRegularFile)},
      {Entry::linkToEndlessFile, failure(FileReadFailure::tooLarge), failure(FileReadFailure::notRegularFile)},
      {Entry::fifo, failure(FileReadFailure::notRegularFile), failure(FileReadFailure::notRegularFile)},
      {Entry::linkToFifo, failure(FileReadFailure::notRegularFile), failure(FileReadFailure::notRegularFile)},
      {Entry::emptyFolder, failure(FileReadFailure::notRegularFile), failure(FileReadFailure::notRegularFile)},
      {Entry::folderWithAFile, failure(FileReadFailure::notRegularFile), failure(FileReadFailure::notRegularFile)},
      {Entry::overLongFile, failure(FileReadFailure::tooLarge), failure(FileReadFailure::tooLarge)},
  };
  constexpr std::uintmax_t kMaximum = 1u << 20;
  const fs::path path = dir_ / "entry";
  for (const auto& c : cases) {
    SCOPED_TRACE(nameOf(c.entry));
    makeEntry(c.entry, path, text, dir_ / "outside");
    EXPECT_EQ(FileManager::read(path, kMaximum), c.followed);
    EXPECT_EQ(FileManager::read(path, kMaximum, FileLinks::refuse), c.notFollowed);
    EXPECT_EQ(FileManager::contents(path, kMaximum), c.followed ? std::optional(*c.followed) : std::nullopt);
  }
  // The endless file costs a few times the maximum (the buffer grows by doubling, and the sanitizer
  // keeps freed buffers for a while), not the gigabytes of the whole file.
  makeEntry(Entry::linkToEndlessFile, path, text, dir_ / "outside");
  constexpr std::size_t kLargeMaximum = 32u << 20;
  const std::optional<std::size_t> growth = talvex::testing::peakMemoryGrowth(
      [&] { EXPECT_EQ(FileManager::read(path, kLargeMaximum), failure(FileReadFailure::tooLarge)); });
  if (growth) {
    EXPECT_LT(*growth, 3 * kLargeMaximum);
  }
}

// Making way for a new file: a regular file and nothing stay as they are, an empty folder goes, and
// anything else moves to a fresh name beside it, whole and unfollowed (a link stays a link).
TEST_F(FilesTest, WhatIsNoRegularFileIsSetAsideWholeAndNeverFollowed) {
  const fs::path path = dir_ / "entry";
  const std::string text = "kept";
  for (const Entry entry : {Entry::nothing, Entry::regularFile, Entry::linkToOutsideFile, Entry::linkToEndlessFile,
                            Entry::fifo, Entry::linkToFifo, Entry::emptyFolder, Entry::folderWithAFile}) {
    SCOPED_TRACE(nameOf(entry));
    makeEntry(entry, path, text, dir_ / "outside");
    const fs::file_status before = fs::symlink_status(path);
    ASSERT_TRUE(FileManager::setAsideUnlessRegularFile(path));
    const bool stays = entry == Entry::nothing || entry == Entry::regularFile;
    EXPECT_EQ(fs::symlink_status(path).type(), stays ? before.type() : fs::file_type::not_found);
    std::vector<fs::path> aside;
    for (const auto& e : fs::directory_iterator(dir_)) {
      if (e.path().filename().string().starts_with("entry.damaged-")) aside.push_back(e.path());
    }
    if (stays || entry == Entry::emptyFolder) {
      EXPECT_TRUE(aside.empty());
      continue;
    }
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(fs::symlink_status(aside[0]).type(), before.type());
    if (entry == Entry::folderWithAFile) {
      EXPECT_EQ(readText(aside[0] / "kept"), text);
    }
  }
  EXPECT_EQ(readText(dir_ / "outside" / "outside-file"), text);
}

// The vendor identifier's file and the stored defaults are the program's own: whatever else stands
// at their names (a link to an outside file or to an endless one, a FIFO, a folder, a 2 GB file) is
// neither followed nor adopted, nor waited on or read whole. The identifier is replaced by a new one
// and the defaults start empty; both are then kept as regular files, and what stood there was set
// aside whole (an empty folder removed) with the outside file untouched.
TEST(AppHomeFiles, DamagedVendorIdentifierAndDefaultsFilesAreReplacedNotRead) {
  const fs::path vendorFile = appHome() / ".identifierForVendor";
  const fs::path defaultsFile = appHome() / "damaged-defaults.json";
  const fs::path outside = talvex::testing::appHome().parent_path() / "outside-the-app-home";
  const std::string storedId = "0F1E2D3C-4B5A-4978-8695-A4B3C2D1E0F0";
  const std::string storedDefaults = R"({"marker":"stored"})";
  for (const Entry entry : {Entry::regularFile, Entry::linkToOutsideFile, Entry::linkToEndlessFile, Entry::fifo,
                            Entry::linkToFifo, Entry::emptyFolder, Entry::folderWithAFile, Entry::overLongFile}) {
    SCOPED_TRACE(nameOf(entry));
    const bool adopted = entry == Entry::regularFile;

    makeEntry(entry, vendorFile, storedId, outside);
    device::UIDevice::current().resetIdentifierForTesting();
    const std::optional<UUID> identifier = device::UIDevice::current().identifierForVendor();
    ASSERT_TRUE(identifier.has_value());
    EXPECT_EQ(identifier->uuidString() == storedId, adopted);
    EXPECT_EQ(fs::symlink_status(vendorFile).type(), fs::file_type::regular);
    EXPECT_EQ(readText(vendorFile), identifier->uuidString());
    device::UIDevice::current().resetIdentifierForTesting();
    EXPECT_EQ(device::UIDevice::current().identifierForVendor(), identifier);
    if (entry == Entry::linkToOutsideFile) {
      EXPECT_EQ(readText(outside / "outside-file"), storedId);
    }

    makeEntry(entry, defaultsFile, storedDefaults, outside);
    {
      UserDefaults defaults(defaultsFile);
      EXPECT_EQ(defaults.string("marker").has_value(), adopted);
      defaults.setString("token", "talvexAccessToken");
    }
    EXPECT_EQ(fs::symlink_status(defaultsFile).type(), fs::file_type::regular);
    UserDefaults reopened(defaultsFile);
    EXPECT_EQ(reopened.string("talvexAccessToken"), "token");
    EXPECT_EQ(reopened.string("marker").has_value(), adopted);

    for (const fs::path& file : {vendorFile, defaultsFile}) {
      const std::string damaged = file.filename().string() + ".damaged-";
      int setAside = 0;
      for (const auto& e : fs::directory_iterator(file.parent_path())) {
        if (e.path().filename().string().starts_with(damaged)) ++setAside;
      }
      const bool kept = entry != Entry::regularFile && entry != Entry::emptyFolder && entry != Entry::overLongFile;
      EXPECT_EQ(setAside, kept ? 1 : 0) << file;
    }
    if (entry == Entry::linkToOutsideFile) {
      EXPECT_EQ(readText(outside / "outside-file"), storedDefaults);
    }
  }
  for (const fs::path& file : {vendorFile, defaultsFile}) makeEntry(Entry::nothing, file, "", outside);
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
