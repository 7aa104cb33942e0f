// The capture wrappers over the capture stand-in: files stored and reported, failures, the
// manager that cannot start, and the presenting screen learning of the close.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TalvexFramework/steps/documents_face/capture/capture_files.h"
#include "TalvexFramework/steps/documents_face/capture/capture_presentation.h"
#include "TalvexFramework/steps/documents_face/capture/talvex_lite_document_scanner.h"
#include "TalvexFramework/steps/documents_face/capture/talvex_lite_smile_liveness_scanner.h"
#include "TalvexLite/capture_queue.h"
#include "TalvexLite/capture_view_controller.h"
#include "platform/foundation/app_home.h"
#include "platform/foundation/file_manager.h"
#include "platform/foundation/file_url.h"
#include "support/test_environment.h"
#include "uikit/uikit_test_support.h"

namespace talvex {
namespace {

namespace fs = std::filesystem;
using talvexlite::ImagePtr;
using talvexlite::Shot;

// Every byte is 200, so each channel of each pixel has the same value. The file width tells the
// tests which picture was stored.
ImagePtr solid(int size) {
  return platform::graphics::UIImage::make(size, size, std::vector<std::uint8_t>(size * size * 4, 200));
}

// A picture whose PNG is longer than its raw pixels: noise does not compress.
ImagePtr noise(int size) {
  // Produces xorshift output eight bytes at a time. For an odd size the last four bytes remain
  // zero, because only whole 8-byte words are written. At the even size 4100 every byte gets
  // written.
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * size * 4);
  std::uint64_t state = 0x9E3779B97F4A7C15u;
  for (std::size_t at = 0; at + 8 <= pixels.size(); at += 8) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    std::memcpy(pixels.data() + at, &state, 8);
  }
  return platform::graphics::UIImage::make(size, size, std::move(pixels));
}

class FixedSource : public talvexlite::CaptureSource {
 public:
  Shot<ImagePtr> takeCardPicture(talvexlite::CardSide side) override {
    sides.push_back(side);
    // Returns the test's own card picture when one is set, and otherwise a 5x5 picture, the width
    // that the stored backImage is checked for.
    return card ? card : solid(5);
  }
  ImagePtr card;
  Shot<ImagePtr> takePassportPicture() override { return solid(6); }
  Shot<talvexlite::FacePictures> takeFacePictures() override {
    // Natural picture 3x3, smile picture 4x4 or none, and a score of 0.8 that shows up as the
    // smile value in the face report.
    return talvexlite::FacePictures{solid(3), withSmile ? solid(4) : nullptr, "file:///v.mp4", 0.8};
  }
  bool withSmile = true;
  // The side each card picture was asked for (written on the capture queue, read once it has drained).
  std::vector<talvexlite::CardSide> sides;
};

class Receiver : public DocumentScannerProtocol, public FaceScannerProtocol {
 public:
  void documentScanSucceeded(const std::string& imagePath) override { add("ok:" + imagePath); }
  void documentScanFailed(const std::string& error) override { add("failed:" + error); }
  void faceScanSucceeded(const std::string& imagePath, const std::string& videoPath, std::optional<double> smile,
                         std::optional<double> nature) override {
    // std::to_string writes six decimals, so a score of 0.8 becomes "0.800000". Both scores are
    // dereferenced, so every success in these tests must carry both.
    add("face:" + imagePath + "|" + videoPath + "|" + std::to_string(*smile) + "|" + std::to_string(*nature));
  }
  void faceScanFailed(const std::string& error) override { add("failed:" + error); }
  std::vector<std::string> events() {
    std::lock_guard lock(mutex_);
    return events_;
  }
  CapturePresentation* presentation = nullptr;

 private:
  void add(std::string event) {
    // As a screen does in its delegate methods.
    if (presentation) presentation->markReported();
    std::lock_guard lock(mutex_);
    events_.push_back(std::move(event));
  }
  std::mutex mutex_;
  std::vector<std::string> events_;
};

class CaptureWrappersTest : public platform::ui::testing::UIKitTest {
 protected:
  CaptureWrappersTest() {
    // Both scanners are process-wide, so their delegates are set here and cleared again in the
    // destructor. Otherwise they would point to this test's receiver after the test ends.
    unsetenv("TALVEX_CAPTURE_DIR");
    talvexlite::setCaptureSource(source_);
    receiver_->presentation = &presentation_;
    TalvexLiteDocumentScanner::shared().setDelegate(receiver_);
    TalvexLiteSmileLivenessScanner::shared().setDelegate(receiver_);
    show(presenter_);
  }
  ~CaptureWrappersTest() override {
    talvexlite::setCaptureSource(nullptr);
    TalvexLiteDocumentScanner::shared().setDelegate(nullptr);
    TalvexLiteSmileLivenessScanner::shared().setDelegate(nullptr);
  }

  // Presents the screen through a CapturePresentation; returns it as the stand-in's capture screen.
  std::shared_ptr<talvexlite::CaptureViewController> present(std::shared_ptr<platform::ui::UIViewController> screen) {
    // The close callback receives whether markReported was called during this presentation.
    presentation_.present(*presenter_, screen, [this](bool reported) { closes_.push_back(reported); });
    settle();
    return std::dynamic_pointer_cast<talvexlite::CaptureViewController>(screen);
  }
  void settle() {
    for (int i = 0; i < 6; ++i) {
      auto drained = std::make_shared<std::atomic<bool>>(false);
      talvexlite::captureQueue().async([drained] { *drained = true; });
      platform::dispatch::RunLoop::main().runUntil([drained] { return drained->load(); });
      advance(1);
    }
  }
  // Captures with the shutter and waits for the close.
  void shoot(const std::shared_ptr<talvexlite::CaptureViewController>& screen) {
    ASSERT_TRUE(screen);
    std::size_t before = closes_.size();
    EXPECT_TRUE(screen->captureButton()->tap());
    for (int i = 0; i < 50 && closes_.size() == before; ++i) settle();
    ASSERT_EQ(closes_.size(), before + 1);
  }
  // The URL a scanner reports for a file of the given name in the documents folder.
  static std::string urlOf(const char* file) {
    return platform::foundation::fileURLString(platform::foundation::documentsDirectory() / file);
  }

  std::shared_ptr<FixedSource> source_ = std::make_shared<FixedSource>();
  std::shared_ptr<Receiver> receiver_ = std::make_shared<Receiver>();
  std::shared_ptr<platform::ui::UIViewController> presenter_ = std::make_shared<platform::ui::UIViewController>();
  CapturePresentation presentation_;
  std::vector<bool> closes_;
};

TEST_F(CaptureWrappersTest, EachSideIsStoredPrivatelyUnderItsNameAndReported) {
  auto& scanner = TalvexLiteDocumentScanner::shared();
  auto front = present(scanner.startScan(DocumentType::Front));
  // The scanner's single title label is moved onto the view of each newly started screen.
  EXPECT_EQ(scanner.titleLabel()->superview(), front->view());
  EXPECT_EQ(scanner.titleLabel()->text, "document_front_screen");
  shoot(front);
  auto back = present(scanner.startScan(DocumentType::Back));
  EXPECT_EQ(scanner.titleLabel()->superview(), back->view());
  shoot(back);
  shoot(present(scanner.startScan(DocumentType::Passport)));
  EXPECT_EQ(receiver_->events(), (std::vector<std::string>{"ok:" + urlOf("frontImage"), "ok:" + urlOf("backImage"),
                                                           "ok:" + urlOf("passportImage")}));
  EXPECT_EQ(closes_, (std::vector<bool>{true, true, true}));
  // The passport goes through takePassportPicture, so only the front and back shots ask for a card
  // side.
  EXPECT_EQ(source_->sides,
            (std::vector<talvexlite::CardSide>{talvexlite::CardSide::front, talvexlite::CardSide::back}));
  auto file = platform::foundation::documentsDirectory() / "backImage";
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  // The stored back file decodes to the 5-pixel default card picture and is mode 0600.
  EXPECT_EQ(
      platform::graphics::UIImage::fromData(*platform::foundation::FileManager::contents(file, kMaxCaptureFileSize))
          ->pixelWidth(),
      5);

  // A new front start clears only the front's location.
  scanner.startScan(DocumentType::Front);
  EXPECT_FALSE(scanner.frontDocumentPath());
  EXPECT_EQ(scanner.backDocumentPath(), urlOf("backImage"));
  EXPECT_EQ(scanner.passportPath(), urlOf("passportImage"));
}

TEST_F(CaptureWrappersTest, APictureThatCannotBeStoredIsAFailureOnEverySide) {
  // The documents folder cannot be made: its place is taken by a file.
  const fs::path home = talvex::testing::appHome() / "blocked-home";
  fs::create_directories(home);
  // A file at Documents stops the documents folder from being created. The home setting is
  // switched to this place and then restored for later tests.
  platform::foundation::FileManager::writeAtomically(home / "Documents", platform::foundation::dataFromText("x"));
  const std::string previousHome = std::getenv("TALVEX_APP_HOME");
  setenv("TALVEX_APP_HOME", home.c_str(), 1);
  auto& scanner = TalvexLiteDocumentScanner::shared();
  shoot(present(scanner.startScan(DocumentType::Front)));
  shoot(present(TalvexLiteSmileLivenessScanner::shared().startScan()));
  setenv("TALVEX_APP_HOME", previousHome.c_str(), 1);
  // The same cause is reported differently: a document gives somethingWentWrong and the face gives
  // faceNotReal. The front location stays empty.
  EXPECT_EQ(receiver_->events(), (std::vector<std::string>{"failed:somethingWentWrong", "failed:faceNotReal"}));
  EXPECT_FALSE(scanner.frontDocumentPath());
}

TEST_F(CaptureWrappersTest, APictureWhoseFileTheUploadWouldNotReadIsAFailureAndNotStored) {
  // 4100 x 4100 pixels of noise: a PNG just above the largest file an upload reads.
  source_->card = noise(4100);
  // Removing the file first means its absence afterwards shows that the refused picture was never
  // written.
  fs::remove(platform::foundation::documentsDirectory() / "frontImage");
  auto& scanner = TalvexLiteDocumentScanner::shared();
  shoot(present(scanner.startScan(DocumentType::Front)));
  EXPECT_EQ(receiver_->events(), (std::vector<std::string>{"failed:somethingWentWrong"}));
  EXPECT_FALSE(scanner.frontDocumentPath());
  EXPECT_FALSE(fs::exists(platform::foundation::documentsDirectory() / "frontImage"));
}

TEST_F(CaptureWrappersTest, FaceStoresBothPicturesAndReportsTheNaturalOne) {
  shoot(present(TalvexLiteSmileLivenessScanner::shared().startScan()));
  EXPECT_EQ(receiver_->events(),
            std::vector<std::string>{"face:" + urlOf("faceImage.png") + "|file:///v.mp4|0.800000|0.000000"});
  EXPECT_EQ(TalvexLiteSmileLivenessScanner::shared().smileLivenessPath(), urlOf("smileLivenessImage.png"));

  // No smile: the liveness proof is missing.
  source_->withSmile = false;
  shoot(present(TalvexLiteSmileLivenessScanner::shared().startScan()));
  EXPECT_EQ(receiver_->events().back(), "failed:faceNotReal");
}

TEST_F(CaptureWrappersTest, WithoutACaptureSourceTheFailureIsReportedAndTheScreenClosesItself) {
  talvexlite::setCaptureSource(nullptr);
  // Even with no capture source, startScan returns a screen and attaches the title label to it.
  auto card = TalvexLiteDocumentScanner::shared().startScan(DocumentType::Back);
  EXPECT_EQ(TalvexLiteDocumentScanner::shared().titleLabel()->superview(), card->view());
  present(card);
  present(TalvexLiteSmileLivenessScanner::shared().startScan());
  settle();
  // Each screen reports somethingWentWrong once it is presented and closes itself, leaving nothing
  // presented.
  EXPECT_EQ(receiver_->events(), (std::vector<std::string>{"failed:somethingWentWrong", "failed:somethingWentWrong"}));
  EXPECT_EQ(closes_.size(), 2u);
  EXPECT_EQ(presenter_->presentedViewController(), nullptr);
}

TEST_F(CaptureWrappersTest, ACancelReportsNothingAndThePresenterSeesTheCloseWithoutReport) {
  auto passport = present(TalvexLiteDocumentScanner::shared().startScan(DocumentType::Passport));
  bool ranAfterClose = false;
  // afterClose is registered on the open presentation. It must not run until the screen has
  // actually closed.
  presentation_.afterClose([&] { ranAfterClose = true; });
  EXPECT_FALSE(ranAfterClose);
  EXPECT_TRUE(passport->cancelButton()->tap());
  settle();
  EXPECT_TRUE(ranAfterClose);
  EXPECT_TRUE(receiver_->events().empty());
  // The cancel makes no report, so the close callback receives false.
  EXPECT_EQ(closes_, std::vector<bool>{false});
}

}  // namespace
}  // namespace talvex
