// The capture stand-in: the folder source, and each manager's capture screen driven by its shutter
// and close buttons as a user would, with the reports arriving on the capture queue.
#include <sys/stat.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TalvexLite/capture_queue.h"
#include "TalvexLite/capture_view_controller.h"
#include "TalvexLite/card_detection_manager.h"
#include "TalvexLite/face_detection_manager.h"
#include "TalvexLite/folder_capture_source.h"
#include "TalvexLite/passport_detection_manager.h"
#include "platform/foundation/app_home.h"
#include "platform/foundation/file_manager.h"
#include "platform/foundation/file_url.h"
#include "platform/ui/navigation_controller.h"
#include "support/memory_growth.h"
#include "uikit/uikit_test_support.h"

namespace talvexlite {
namespace {

namespace fs = std::filesystem;
using platform::graphics::UIImage;
using platform::ui::UIViewController;

// Builds a width x height picture of four-byte pixels: every byte starts at 255, then the first
// byte of each pixel is set to `red`. For example, solid(4, 3, 10) has 48 bytes, and bytes 0, 4,
// …, 44 hold 10. The folder tests give each file a different width, so the width of a shot shows
// which file was read.
ImagePtr solid(int width, int height, std::uint8_t red) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4, 255);
  for (std::size_t i = 0; i < pixels.size(); i += 4) pixels[i] = red;
  return UIImage::make(width, height, std::move(pixels));
}

// Writes the bytes as they are, in binary mode. Nothing checks whether the write succeeded, so a
// failure only shows up in the later assertions.
void writeFile(const fs::path& path, const platform::foundation::Data& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Stores the characters of `text` as raw bytes. The tests use it to put non-picture content, such
// as JSON or fake video bytes, where the source expects a file.
void writeText(const fs::path& path, const std::string& text) { writeFile(path, {text.begin(), text.end()}); }

// Owns a uniquely named directory under the system temporary folder and deletes it, with
// everything in it, when it goes out of scope.
class TempFolder {
 public:
  TempFolder() {
    // mkdtemp needs a writable buffer ending in XXXXXX. It replaces those characters in place with
    // a unique suffix and creates the directory.
    std::string templ = (fs::temp_directory_path() / "talvexlite-XXXXXX").string();
    path_ = mkdtemp(templ.data());
  }
  ~TempFolder() {
    // Uses the error_code overload so that a failed removal in the destructor is ignored instead
    // of throwing.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// "taken", or the error of a shot that failed.
template <typename T>
std::string outcomeOf(const Shot<T>& shot) {
  // Shot behaves like std::expected, so it tests true when the capture succeeded. This reduces
  // each capture kind to one comparable string, so the table below can hold different take
  // functions behind one signature.
  return shot ? std::string("taken") : shot.error();
}

// ---- The folder source ----

class FolderSourceTest : public ::testing::Test {
 protected:
  // The files use distinct widths: front 4, back 6 (JPEG), passport 5, face 2 and smile 3. The
  // liveness record names its video by a plain file name in the same folder.
  void SetUp() override {
    writeFile(folder_.path() / "front.png", *solid(4, 3, 10)->pngData());
    writeFile(folder_.path() / "back.jpg", *solid(6, 4, 200)->jpegData(0.9));
    writeFile(folder_.path() / "passport.png", *solid(5, 5, 50)->pngData());
    writeFile(folder_.path() / "face.png", *solid(2, 2, 1)->pngData());
    writeFile(folder_.path() / "smile.png", *solid(3, 3, 2)->pngData());
    writeText(folder_.path() / "liveness.mp4", "video bytes");
    writeText(folder_.path() / "liveness.json", R"({"score": 0.93, "video": "liveness.mp4"})");
  }
  TempFolder folder_;
  // Declared after folder_, so it is built only once the temporary directory exists. Swapping the
  // two members would give the source an empty path.
  FolderCaptureSource source_{folder_.path()};
};

TEST_F(FolderSourceTest, ACardCaptureTakesThePictureOfItsSideEveryTime) {
  // A front, its rescan, the back, its rescan, and the front again.
  const std::pair<CardSide, int> shots[] = {
      {CardSide::front, 4}, {CardSide::front, 4}, {CardSide::back, 6}, {CardSide::back, 6}, {CardSide::front, 4}};
  // Repeated captures of the same side must each return that side's file again. Width 4 means
  // front.png and width 6 means back.jpg.
  for (const auto& [side, width] : shots) {
    auto shot = source_.takeCardPicture(side);
    ASSERT_TRUE(shot.has_value());
    EXPECT_EQ((*shot)->pixelWidth(), width);
  }

  // While the back cannot be read, its captures fail and the front never comes instead.
  writeText(folder_.path() / "back.jpg", "not a picture");
  // Captures twice, to show that the failure repeats and that the source does not fall back to the
  // front picture, whose width is 4.
  for (int i = 0; i < 2; ++i) EXPECT_EQ(source_.takeCardPicture(CardSide::back).error(), kCaptureFailed);
  EXPECT_EQ((*source_.takeCardPicture(CardSide::front))->pixelWidth(), 4);
}

TEST_F(FolderSourceTest, JpegIsTakenBeforePngAndAMissingPictureFails) {
  // A 7-pixel JPEG next to the 5-pixel PNG. Getting width 7 back shows the JPEG is chosen first.
  writeFile(folder_.path() / "passport.jpg", *solid(7, 7, 50)->jpegData(0.9));
  EXPECT_EQ((*source_.takePassportPicture())->pixelWidth(), 7);
  fs::remove(folder_.path() / "passport.jpg");
  fs::remove(folder_.path() / "passport.png");
  // With neither passport file present, the capture reports kCaptureFailed instead of throwing.
  EXPECT_EQ(source_.takePassportPicture().error(), kCaptureFailed);
}

TEST_F(FolderSourceTest, AFileAboveTheSizeLimitIsNotRead) {
  fs::remove(folder_.path() / "passport.png");
  // A sparse file: cheap to make, larger than any capture the source reads.
  {
    // The temporary ofstream creates an empty file and closes it at the end of the block, before
    // the resize.
    std::ofstream(folder_.path() / "passport.png");
  }
  // The file is one byte over kMaxCaptureFileSize, so the capture must fail even though the file's
  // contents are only zeros.
  fs::resize_file(folder_.path() / "passport.png", kMaxCaptureFileSize + 1);
  EXPECT_EQ(source_.takePassportPicture().error(), kCaptureFailed);
}

// What the source reads may be a link to an endless file (the kernel's page map, whose reported
// size is 0) or to a FIFO: the capture fails once the read passes the file's maximum, never waiting,
// within that memory, and the next capture of a sound file is taken.
TEST_F(FolderSourceTest, AFileLinkedToAnEndlessFileOrAFifoFailsTheCapture) {
  using Take = std::string (*)(FolderCaptureSource&);
  // Captureless lambdas convert to the plain function pointer Take, so one table can hold card and
  // face captures. Both liveness files go through takeFacePictures, because the record and the
  // video are read by the same capture.
  const struct {
    const char* file;
    Take take;
  } cases[] = {
      {"front.png", [](FolderCaptureSource& s) { return outcomeOf(s.takeCardPicture(CardSide::front)); }},
      {"liveness.json", [](FolderCaptureSource& s) { return outcomeOf(s.takeFacePictures()); }},
      {"liveness.mp4", [](FolderCaptureSource& s) { return outcomeOf(s.takeFacePictures()); }},
  };
  const fs::path fifo = folder_.path() / "fifo";
  // The FIFO has no writer. The capture must still end with kCaptureFailed instead of blocking
  // while it opens or reads.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const fs::path& target : {fs::path("/proc/self/pagemap"), fifo}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.file) + " -> " + target.string());
      const fs::path file = folder_.path() / c.file;
      const fs::path saved = folder_.path() / "saved";
      // The real file is moved aside and a symlink to the target takes its name. This way the
      // source reaches the target through its usual file name.
      fs::rename(file, saved);
      fs::create_symlink(target, file);
      // peakMemoryGrowth gives no value where it cannot measure; in that case only the outcome is
      // checked. 160 << 20 is 160 MiB, or 167,772,160 bytes.
      const std::optional<std::size_t> growth =
          talvex::testing::peakMemoryGrowth([&] { EXPECT_EQ(c.take(source_), kCaptureFailed); });
      if (growth) {
        EXPECT_LT(*growth, std::size_t{160} << 20);
      }
      // Removing the link and moving the saved file back restores the folder. The next capture of
      // the same kind must succeed, so a failed read must leave no state behind that breaks later
      // captures.
      fs::remove(file);
      fs::rename(saved, file);
      EXPECT_EQ(c.take(source_), "taken");
    }
  }
}

TEST_F(FolderSourceTest, FaceCopiesTheVideoIntoTheDocumentsFolderPrivately) {
  // face.png gives the natural picture (width 2) and smile.png the smile picture (width 3). The
  // score 0.93 comes from liveness.json.
  auto face = source_.takeFacePictures();
  ASSERT_TRUE(face.has_value());
  EXPECT_EQ(face->naturalImage->pixelWidth(), 2);
  ASSERT_NE(face->smileImage, nullptr);
  EXPECT_EQ(face->smileImage->pixelWidth(), 3);
  EXPECT_DOUBLE_EQ(face->livenessScore, 0.93);
  // The reported video is a file URL. Its path must decode and lie directly in the app's documents
  // folder, not in the capture folder.
  auto copy = platform::foundation::pathFromFileURL(face->livenessVideo);
  ASSERT_TRUE(copy.has_value());
  EXPECT_EQ(copy->parent_path(), platform::foundation::documentsDirectory());
  // The copy is read back with the same size limit the source uses, and must hold the original
  // bytes.
  EXPECT_EQ(*platform::foundation::FileManager::contents(*copy, kMaxCaptureFileSize),
            platform::foundation::dataFromText("video bytes"));
  // Masking with perms::all drops the file type bits. The copy must be mode 0600: readable and
  // writable by its owner only.
  EXPECT_EQ(fs::status(*copy).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  // The source keeps its own video, so the capture copies the file rather than moving it.
  EXPECT_TRUE(fs::exists(folder_.path() / "liveness.mp4"));
}

TEST_F(FolderSourceTest, FaceWithoutSmileHasNoSmileImageAndABrokenRecordFails) {
  // A missing smile picture is not a failure; the capture succeeds and its smileImage is null.
  fs::remove(folder_.path() / "smile.png");
  auto face = source_.takeFacePictures();
  ASSERT_TRUE(face.has_value());
  EXPECT_EQ(face->smileImage, nullptr);

  // A record that names a video which does not exist fails the whole capture. Deleting the record
  // also fails it.
  writeText(folder_.path() / "liveness.json", R"({"score": 0.5, "video": "missing.mp4"})");
  EXPECT_EQ(source_.takeFacePictures().error(), kCaptureFailed);
  fs::remove(folder_.path() / "liveness.json");
  EXPECT_EQ(source_.takeFacePictures().error(), kCaptureFailed);
}

// parseLivenessRecord accepts only a JSON object with a numeric score and a non-empty video name
// that is a bare file name. An integer score such as 1 is accepted. Quoted numbers, a missing
// score, relative or absolute paths, an empty name, an array and truncated JSON are all rejected.
TEST(LivenessRecordTest, AcceptsOnlyAScoreAndAPlainFileName) {
  struct Case {
    const char* text;
    bool accepted;
  } cases[] = {
      {R"({"score": 1, "video": "v.mp4"})", true},
      {R"({"score": "0.9", "video": "v.mp4"})", false},
      {R"({"video": "v.mp4"})", false},
      {R"({"score": 0.9, "video": "../outside.mp4"})", false},
      {R"({"score": 0.9, "video": "/etc/passwd"})", false},
      {R"({"score": 0.9, "video": ""})", false},
      {R"([0.9, "v.mp4"])", false},
      {R"({"score": 0.9, "video": "v.mp4")", false},
  };
  for (const auto& c : cases) EXPECT_EQ(parseLivenessRecord(c.text).has_value(), c.accepted) << c.text;
}

TEST(FileURLTest, RoundTripsPathsAndRefusesOtherTexts) {
  const fs::path path = "/tmp/a b/%c/ü.png";
  // Space is encoded as %20, a literal percent sign as %25, and the two UTF-8 bytes of ü as
  // %C3%BC. The path then round-trips exactly.
  std::string url = platform::foundation::fileURLString(path);
  EXPECT_EQ(url, "file:///tmp/a%20b/%25c/%C3%BC.png");
  EXPECT_EQ(platform::foundation::pathFromFileURL(url), path);
  // Rejected texts: a bare path, another scheme, a file URL with no path after a host, an
  // incomplete escape, and an escape that decodes to a NUL byte.
  for (const char* text : {"/tmp/x", "http://host/x", "file://relative", "file:///a%2", "file:///a%00b", ""}) {
    EXPECT_FALSE(platform::foundation::pathFromFileURL(text).has_value()) << text;
  }
}

// ---- The managers and their capture screen ----

// A source whose pictures the test chooses; a shot can be held until the test releases it.
class ScriptedSource : public CaptureSource {
 public:
  // Records the side it was asked for, so a test can check that the manager's side reaches the
  // source.
  Shot<ImagePtr> takeCardPicture(CardSide side) override {
    lastSide = side;
    return next();
  }
  Shot<ImagePtr> takePassportPicture() override { return next(); }
  // Only the natural picture comes from next(), so a failure or a hold affects the face capture as
  // well. The smile picture, video URL and score 0.75 are fixed values that
  // FaceReportsItsPicturesOrFails checks.
  Shot<FacePictures> takeFacePictures() override {
    auto natural = next();
    if (!natural) return std::unexpected(natural.error());
    return FacePictures{*natural, solid(1, 1, 9), "file:///video.mp4", 0.75};
  }
  void hold() { held_ = true; }
  // Clears the flag under the mutex before notifying, so a waiter in next() that wakes up sees the
  // new value. A release that comes before the wait also takes effect, because the wait tests its
  // predicate first.
  void release() {
    {
      std::lock_guard lock(mutex_);
      held_ = false;
    }
    wake_.notify_all();
  }
  // Each of these is read by the test thread while the capture thread writes it, hence the
  // atomics.
  std::atomic<int> shots{0};
  std::atomic<bool> fail{false};
  // True while a shot waits for release().
  std::atomic<bool> waiting{false};
  std::atomic<CardSide> lastSide{CardSide::front};

 private:
  // Runs on the capture thread. While a hold is in place it sets `waiting`, so a test can tell the
  // shot is blocked inside the source. It then counts the shot and returns either kCaptureFailed
  // or an 8x8 picture.
  Shot<ImagePtr> next() {
    std::unique_lock lock(mutex_);
    waiting = held_;
    // The predicate form guards against spurious wakeups and returns at once when there is no
    // hold.
    wake_.wait(lock, [this] { return !held_; });
    waiting = false;
    ++shots;
    if (fail) return std::unexpected(std::string(kCaptureFailed));
    return solid(8, 8, 100);
  }
  std::mutex mutex_;
  std::condition_variable wake_;
  bool held_ = false;
};

// Records every report with the queue it came on.
class Recorder : public CardDetectionDelegate, public PassportDetectionDelegate, public FaceDetectionDelegate {
 public:
  void cardDetectionSuccess(const CardDetectionSuccessModel& with) override { add("card", with.image != nullptr); }
  void passportDetectionDidSucceed(const PassportDetectionSuccessModel& with) override {
    add("passport", with.image != nullptr);
  }
  void passportDetectionDidFail(const PassportDetectionErrorModel& e) override {
    add("passportFail:" + e.message, true);
  }
  void passportDetectionDidCancel() override { add("passportCancel", true); }
  void faceDectionSucceed(const FaceDetectionSuccessModel& with) override {
    // Keeps the whole model, so tests can check its smile, video and score fields after the
    // report.
    face = with;
    add("face", with.naturalImage != nullptr);
  }
  void faceDetectionFail(const FaceDetectionErrorModel& e) override { add("faceFail:" + e.message, true); }

  std::vector<std::string> events() {
    std::lock_guard lock(mutex_);
    return events_;
  }
  std::atomic<bool> offCaptureQueue{false};
  FaceDetectionSuccessModel face;

 private:
  // Any report made off the capture queue sets offCaptureQueue for good. An event with no picture
  // is stored with "(empty)" appended, so a comparison with {"card"} also catches a null picture.
  void add(const std::string& event, bool complete) {
    if (!captureQueue().isCurrent()) offCaptureQueue = true;
    std::lock_guard lock(mutex_);
    events_.push_back(complete ? event : event + "(empty)");
  }
  std::mutex mutex_;
  std::vector<std::string> events_;
};

class CaptureScreenTest : public platform::ui::testing::UIKitTest {
 protected:
  CaptureScreenTest() {
    // Clears the variable first, so the folder setting of the surrounding environment cannot pick
    // the default source. Tests that need the setting set it themselves.
    unsetenv("TALVEX_CAPTURE_DIR");
    setCaptureSource(source_);
    show(presenter_);
  }
  // The capture source is process-wide. Resetting it keeps this test's source from carrying over
  // to later tests.
  ~CaptureScreenTest() override { setCaptureSource(nullptr); }

  // Presents a capture screen as a calling screen does, and notes when it has closed.
  std::shared_ptr<CaptureViewController> present(std::shared_ptr<UIViewController> screen) {
    auto capture = std::dynamic_pointer_cast<CaptureViewController>(screen);
    EXPECT_NE(capture, nullptr);
    presenter_->present(screen, true);
    // Each close records how many reports had arrived by then. For example, {1} means exactly one
    // close, after exactly one report.
    screen->addDismissObserver([this] { closes_.push_back(recorder_->events().size()); });
    settle();
    return capture;
  }
  // Runs the main queue and the clock until `done` holds (reports come from the capture thread), or
  // until `timeout` has passed.
  bool settleUntil(const std::function<bool()>& done, std::chrono::seconds timeout = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Each round gives the main run loop up to 20 ms to reach `done`, then steps the clock, so
    // timer-driven UI work also moves forward.
    while (std::chrono::steady_clock::now() < deadline) {
      platform::dispatch::RunLoop::main().runUntil(done, std::chrono::milliseconds(20));
      advance(1);
      if (done()) return true;
    }
    return false;
  }
  void settle() {
    // Five rounds, because a report can pass between the capture queue and the main queue more
    // than once before the screen closes.
    for (int i = 0; i < 5; ++i) {
      // Lets work in flight on the capture queue reach the main queue.
      auto drained = std::make_shared<std::atomic<bool>>(false);
      captureQueue().async([drained] { *drained = true; });
      platform::dispatch::RunLoop::main().runUntil([drained] { return drained->load(); });
      advance(1);
    }
  }

  // Held by shared_ptr, so the managers and screens can keep their own references to the source
  // and the delegate.
  std::shared_ptr<ScriptedSource> source_ = std::make_shared<ScriptedSource>();
  std::shared_ptr<Recorder> recorder_ = std::make_shared<Recorder>();
  std::shared_ptr<UIViewController> presenter_ = std::make_shared<UIViewController>();
  // For each close of a capture screen, how many reports had come before it.
  std::vector<std::size_t> closes_;
};

TEST_F(CaptureScreenTest, WithoutACaptureSourceEveryManagerThrows) {
  // The constructor has already unset TALVEX_CAPTURE_DIR, so clearing the source leaves each
  // manager without any source. Each one then throws CaptureUnavailableError from its constructor.
  setCaptureSource(nullptr);
  EXPECT_THROW(CardDetectionManager{recorder_}, CaptureUnavailableError);
  EXPECT_THROW(PassportDetectionManager{recorder_}, CaptureUnavailableError);
  // The extra parentheses stop the comma inside the braces from splitting the macro's arguments.
  EXPECT_THROW((FaceDetectionManager{recorder_, true}), CaptureUnavailableError);
}

TEST_F(CaptureScreenTest, TheSettingNamesTheDefaultFolderSource) {
  setCaptureSource(nullptr);
  TempFolder folder;
  writeFile(folder.path() / "front.png", *solid(4, 3, 10)->pngData());
  // The setting is in place only while the manager is made and its screen is presented. It is
  // cleared before the tap, so the folder source must already have been chosen by then.
  setenv("TALVEX_CAPTURE_DIR", folder.path().c_str(), 1);
  auto screen = present(CardDetectionManager(recorder_).startCardDetection());
  unsetenv("TALVEX_CAPTURE_DIR");
  EXPECT_TRUE(screen->captureButton()->tap());
  ASSERT_TRUE(settleUntil([&] { return !closes_.empty(); }));
  EXPECT_EQ(recorder_->events(), std::vector<std::string>{"card"});
}

// The default folder source with a picture or record linked to an endless file: each manager's
// capture fails as any capture that cannot be taken does (the card screen stays with its message,
// the face reports the failure), and no picture is reported.
TEST_F(CaptureScreenTest, APictureOrRecordLinkedToAnEndlessFileFailsAsACapture) {
  setCaptureSource(nullptr);
  TempFolder folder;
  for (const char* name : {"front.png", "face.png"}) writeFile(folder.path() / name, *solid(4, 3, 10)->pngData());
  writeText(folder.path() / "liveness.mp4", "video bytes");
  // Only the back picture and the liveness record are linked to the endless file. front.png and
  // face.png stay readable.
  fs::create_symlink("/proc/self/pagemap", folder.path() / "back.png");
  fs::create_symlink("/proc/self/pagemap", folder.path() / "liveness.json");
  setenv("TALVEX_CAPTURE_DIR", folder.path().c_str(), 1);
  auto back = present(CardDetectionManager(recorder_, CardSide::back).startCardDetection());
  // The face screen is created while the setting is in place, and presented only after the card
  // screen has closed.
  auto face = FaceDetectionManager(recorder_, false).startFaceDetection();
  unsetenv("TALVEX_CAPTURE_DIR");

  EXPECT_TRUE(back->captureButton()->tap());
  // The read goes on to the picture's maximum, 64 MB, which takes seconds under a sanitizer.
  ASSERT_TRUE(settleUntil([&] { return back->captureButton()->isEnabled(); }, std::chrono::seconds(120)));
  EXPECT_FALSE(back->messageLabel()->isHidden());
  EXPECT_EQ(presenter_->presentedViewController(), back);
  // The card cancel closes the screen without a report. That is why the only event expected below
  // is the face failure.
  EXPECT_TRUE(back->cancelButton()->tap());
  ASSERT_TRUE(settleUntil([&] { return closes_.size() == 1; }));

  auto faceScreen = present(face);
  EXPECT_TRUE(faceScreen->captureButton()->tap());
  ASSERT_TRUE(settleUntil([&] { return closes_.size() == 2; }));
  EXPECT_EQ(recorder_->events(), std::vector<std::string>{"faceFail:capture_failed"});
}

TEST_F(CaptureScreenTest, ShutterReportsOnTheCaptureQueueThenTheScreenClosesItself) {
  auto screen = present(CardDetectionManager(recorder_, CardSide::back).startCardDetection());
  // These accessibility identifiers are what UI automation uses to find the controls.
  EXPECT_EQ(screen->captureButton()->accessibilityIdentifier, "captureButton");
  EXPECT_EQ(screen->cancelButton()->accessibilityIdentifier, "cancelButton");
  EXPECT_TRUE(screen->captureButton()->tap());
  ASSERT_TRUE(settleUntil([&] { return !closes_.empty(); }));
  EXPECT_EQ(recorder_->events(), std::vector<std::string>{"card"});
  EXPECT_EQ(source_->lastSide, CardSide::back) << "the side of the manager reaches the source";
  // Every report must arrive on the capture queue. Recorder's add() sets the flag otherwise.
  EXPECT_FALSE(recorder_->offCaptureQueue);
  // The close came after the report had been made, and only once.
  EXPECT_EQ(closes_, std::vector<std::size_t>{1});
  EXPECT_EQ(presenter_->presentedViewController(), nullptr);
}

TEST_F(CaptureScreenTest, ACardPictureThatCannotBeTakenKeepsTheScreenOpenWithAMessage) {
  auto screen = present(CardDetectionManager(recorder_).startCardDetection());
  // The failure is switched on after presentation and before the tap, so only the shot is
  // affected.
  source_->fail = true;
  EXPECT_TRUE(screen->captureButton()->tap());
  ASSERT_TRUE(settleUntil([&] { return screen->captureButton()->isEnabled(); }));
  EXPECT_TRUE(recorder_->events().empty());
  EXPECT_FALSE(screen->messageLabel()->isHidden());
  EXPECT_EQ(screen->messageLabel()->accessibilityIdentifier, "messageLabel");
  EXPECT_EQ(presenter_->presentedViewController(), screen);

  // With the failure switched off, the same screen takes a picture and then closes. A failed card
  // shot does not end the capture.
  source_->fail = false;
  EXPECT_TRUE(screen->captureButton()->tap());
  ASSERT_TRUE(settleUntil([&] { return !closes_.empty(); }));
  EXPECT_EQ(recorder_->events(), std::vector<std::string>{"card"});
}

TEST_F(CaptureScreenTest, TheShutterDoesNothingWhileAShotIsInFlight) {
  auto screen = present(PassportDetectionManager(recorder_).startPassportDetection());
  source_->hold();
  EXPECT_TRUE(screen->captureButton()->tap());
  // pump lets the screen handle the first tap and disable its shutter while the shot is held.
  pump();
  // The disabled shutter takes the tap and does nothing.
  screen->captureButton()->tap();
  source_->release();
  ASSERT_TRUE(settleUntil([&] { return !closes_.empty(); }));
  // An extra settle, so that a second shot, if one had been started, would have had time to
  // report.
  settle();
  EXPECT_EQ(source_->shots, 1);
  EXPECT_EQ(recorder_->events(), std::vector<std::string>{"passport"});
}

// A picture may take long to read and decode; the applicant can still leave, and the picture that
// comes after is dropped: the one report is the cancel.
TEST_F(CaptureScreenTest, TheCloseButtonWorksWhileAPictureIsReadAndWinsOverIt) {
  auto screen = present(PassportDetectionManager(recorder_).startPassportDetection());
  source_->hold();
  EXPECT_TRUE(screen->captureButton()->tap());
  // The shot has to be blocked inside the source before the cancel, so the cancel really happens
  // in the middle of a capture.
  ASSERT_TRUE(settleUntil([&] { return source_->waiting.load(); }));
  EXPECT_TRUE(screen->cancelButton()->isEnabled());
  EXPECT_TRUE(screen->cancelButton()->tap());
  // The screen goes at once, while the shot is still held.
  ASSERT_TRUE(settleUntil([&] { return !closes_.empty(); }));
  EXPECT_EQ(presenter_->presentedViewController(), nullptr);
  EXPECT_TRUE(recorder_->events().empty());
  source_->release();
  // The passport cancel is reported only after the held shot has returned, and the picture from
  // that shot is dropped.
  ASSERT_TRUE(settleUntil([&] { return !recorder_->events().empty(); }));
  settle();
  EXPECT_EQ(source_->shots, 1);
  EXPECT_EQ(recorder_->events(), std::vector<std::string>{"passportCancel"});
  EXPECT_EQ(closes_.size(), 1u);
}

// Unlike a card, a failed passport shot reports the failure and closes the screen.
TEST_F(CaptureScreenTest, PassportReportsFailureAndCancelOnce) {
  source_->fail = true;
  auto failing = present(PassportDetectionManager(recorder_).startPassportDetection());
  EXPECT_TRUE(failing->captureButton()->tap());
  ASSERT_TRUE(settleUntil([&] { return closes_.size() == 1; }));

  auto cancelled = present(PassportDetectionManager(recorder_).startPassportDetection());
  EXPECT_TRUE(cancelled->cancelButton()->tap());
  ASSERT_TRUE(settleUntil([&] { return closes_.size() == 2; }));
  settle();
  // The failure message is the text of kCaptureFailed, here "capture_failed". The cancel of the
  // second screen is reported as well, in that order.
  EXPECT_EQ(recorder_->events(), (std::vector<std::string>{"passportFail:capture_failed", "passportCancel"}));
  EXPECT_FALSE(recorder_->offCaptureQueue);
}

TEST_F(CaptureScreenTest, ADismissalBySomeoneElseIsACancel) {
  auto screen = present(PassportDetectionManager(recorder_).startPassportDetection());
  // Dismissal by the presenter, without using the screen's buttons, still counts as one cancel and
  // one close.
  presenter_->dismiss(false);
  settle();
  EXPECT_EQ(recorder_->events(), std::vector<std::string>{"passportCancel"});
  EXPECT_EQ(closes_.size(), 1u);
}

TEST_F(CaptureScreenTest, CardAndFaceCancelsAreNotReported) {
  auto card = present(CardDetectionManager(recorder_).startCardDetection());
  EXPECT_TRUE(card->cancelButton()->tap());
  // The manager is a temporary shared_ptr that is released at the end of this statement. Its
  // screen must still present and close normally.
  auto face = std::make_shared<FaceDetectionManager>(recorder_, true)->startFaceDetection();
  settle();
  auto faceScreen = present(face);
  EXPECT_TRUE(faceScreen->cancelButton()->tap());
  settle();
  EXPECT_EQ(closes_.size(), 2u);
  EXPECT_TRUE(recorder_->events().empty());
}

TEST_F(CaptureScreenTest, FaceReportsItsPicturesOrFails) {
  auto screen = present(FaceDetectionManager(recorder_, true).startFaceDetection());
  EXPECT_TRUE(screen->captureButton()->tap());
  ASSERT_TRUE(settleUntil([&] { return closes_.size() == 1; }));
  EXPECT_EQ(recorder_->events(), std::vector<std::string>{"face"});
  EXPECT_NE(recorder_->face.smileImage, nullptr);
  EXPECT_EQ(recorder_->face.livenessVideo, "file:///video.mp4");
  // livnessScore is the field name as the model declares it. It must carry the source's 0.75.
  EXPECT_DOUBLE_EQ(recorder_->face.livnessScore, 0.75);

  // Without smile liveness no smile is reported.
  auto plain = present(FaceDetectionManager(recorder_, false).startFaceDetection());
  EXPECT_TRUE(plain->captureButton()->tap());
  ASSERT_TRUE(settleUntil([&] { return closes_.size() == 2; }));
  EXPECT_EQ(recorder_->face.smileImage, nullptr);

  source_->fail = true;
  auto failing = present(FaceDetectionManager(recorder_, true).startFaceDetection());
  EXPECT_TRUE(failing->captureButton()->tap());
  ASSERT_TRUE(settleUntil([&] { return closes_.size() == 3; }));
  EXPECT_EQ(recorder_->events().back(), "faceFail:capture_failed");
}

TEST_F(CaptureScreenTest, TheCaptureOutlivesItsManagerAndADeadDelegateIsSkipped) {
  std::shared_ptr<UIViewController> screen;
  {
    // The delegate and the manager are both destroyed at the end of this block, before the screen
    // is presented.
    auto delegate = std::make_shared<Recorder>();
    screen = CardDetectionManager(delegate).startCardDetection();
  }
  auto capture = present(screen);
  EXPECT_TRUE(capture->captureButton()->tap());
  ASSERT_TRUE(settleUntil([&] { return !closes_.empty(); }));
  // The shot is still taken, and its report to the dead delegate is skipped without a crash. The
  // screen also closes.
  EXPECT_EQ(source_->shots, 1);
}

}  // namespace
}  // namespace talvexlite
