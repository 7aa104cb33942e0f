// The pictures of the face result: the national-ID photo downloaded beside the selfie, their
// frames and icon, the animation one second later, and each way the photo route can fail.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TalvexFramework/core/appearance/theme_colors.h"
#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/steps/documents_face/face_recognition/document_photo.h"
#include "TalvexFramework/steps/documents_face/face_recognition/face_animation_view_controller.h"
#include "TalvexFramework/steps/documents_face/face_recognition/face_recognition_prescan_view_controller.h"
#include "documents_face/face_session_support.h"
#include "platform/foundation/app_home.h"
#include "platform/foundation/base64.h"
#include "platform/foundation/file_manager.h"
#include "platform/graphics/image.h"

namespace talvex::testing {
namespace {

namespace ui = platform::ui;
using platform::graphics::UIImage;

// Drives a face session up to the result screen with a chosen reply on the national-ID photo
// route, then checks the two pictures and what happens to them.
class FacePhotoTest : public FaceSessionTest {
 protected:
  // A session up to the face result, with the selfie matched (or not) and `photoRoute` as the photo
  // route's scenario entry.
  std::shared_ptr<FaceAnimationViewController> openResult(std::string photoRoute, bool matched = true,
                                                          std::optional<TalvexEnviroment> environment = std::nullopt) {
    // The entry is a JSON key and value, joined to the no-match routes when the selfie should not
    // match.
    std::string routes = R"("/onboarding/Image/GetNationalIdPhotoImage": )" + photoRoute;
    if (!matched) routes += ", " + scenarioRoutes("face_no_match.json");
    useRoutes(kFaceStepOnly, kFaceStep, routes);
    advance(1);  // an earlier session's clean-up has run
    start(environment);
    auto prescan = waitForScreen<FaceRecognitionPrescanViewController>();
    // A missing prescan screen, a start button that cannot be tapped or a failed shot all return
    // nullptr, and each caller's ASSERT_TRUE stops there.
    if (!prescan || !tapWhenReady(prescan->startButton.lock()) || !shoot()) return nullptr;
    return waitForScreen<FaceAnimationViewController>();
  }
  // The picture view once its download has ended (the spinner gone), without moving the clock.
  std::shared_ptr<FaceStatusAnimation> picturesIn(FaceAnimationViewController& result) {
    auto pictures = result.animationView.lock();
    if (!pictures) return nullptr;
    // The download counts as ended once the spinner has left its superview. On timeout, nullptr is
    // returned together with a failure.
    const bool arrived =
        waitFor([&] { return pictures->leadingImageActivityIndicatorView()->superview() == nullptr; }, false);
    EXPECT_TRUE(arrived) << "the photo download did not end";
    return arrived ? pictures : nullptr;
  }
  static bool spinnerTurning(FaceStatusAnimation& pictures) {
    // The spinner is treated as turning for as long as it is still in a view.
    return pictures.leadingImageActivityIndicatorView()->superview() != nullptr;
  }
};

// A PNG of 8 by 8 pixels as the photo route's reply, sent half a second late.
const std::string kLatePhoto = [] {
  // 256 bytes is 8*8*4, one opaque grey RGBA pixel each.
  auto photo = UIImage::make(8, 8, std::vector<std::uint8_t>(256, 120));
  // The reply carries the PNG bytes as base64 and is held back 500 ms, so a test can see the
  // spinner before the picture arrives.
  return R"({"delayMs": 500, "contentType": "image/png", "rawBase64": ")" +
         platform::foundation::base64Encoded(*photo->pngData()) + "\"}";
}();

TEST_F(FacePhotoTest, AMatchShowsBothPicturesFramedAndBringsThemTogetherOneSecondLater) {
  auto result = openResult(kLatePhoto);
  ASSERT_TRUE(result);
  auto pictures = result->animationView.lock();
  ASSERT_TRUE(pictures);
  // The photo reply is late, so the spinner is still up right after the screen opens.
  EXPECT_TRUE(spinnerTurning(*pictures));
  ASSERT_TRUE(picturesIn(*result));
  auto leading = pictures->leadingSuccessImageView.lock();
  auto trailing = pictures->trailingSuccessImageView.lock();
  auto icon = pictures->iconImageView.lock();
  ASSERT_TRUE(leading->image);
  // 8 pixels wide is the downloaded photo, which tells it apart from the 7-pixel smile capture.
  EXPECT_EQ(leading->image->pixelWidth(), 8);
  // The smile picture of the capture.
  ASSERT_TRUE(trailing->image);
  EXPECT_EQ(trailing->image->pixelWidth(), 7);
  for (const auto& framed : {leading, trailing}) {
    EXPECT_EQ(framed->layer().borderWidth, 4);
    EXPECT_EQ(framed->layer().borderColor, primaryColor().withAlphaComponent(0.4));
    // A corner radius of half the width makes each framed picture round, and clipping keeps the
    // image inside that circle.
    EXPECT_EQ(framed->layer().cornerRadius, framed->frame().size.width / 2);
    EXPECT_TRUE(framed->clipsToBounds);
  }
  ASSERT_TRUE(icon->image);
  EXPECT_EQ(icon->tintColor(), primaryColor());

  // One second later, not before, the containers meet at the view's centre and the icon fades.
  auto leadingContainer = pictures->leadingContainerView.lock();
  const auto before = leadingContainer->center();
  // At 0.9 s nothing has moved and the icon is fully visible. Another 0.1 s makes the full second,
  // when both containers centre on the view horizontally, keep their height and the icon fades to
  // 0.
  advance(0.9);
  EXPECT_EQ(leadingContainer->center().x, before.x);
  EXPECT_EQ(icon->alpha, 1);
  advance(0.1);
  EXPECT_EQ(leadingContainer->center().x, pictures->center().x);
  EXPECT_EQ(pictures->trailingContainerView.lock()->center().x, pictures->center().x);
  EXPECT_EQ(leadingContainer->center().y, before.y);
  EXPECT_EQ(icon->alpha, 0);
}

TEST_F(FacePhotoTest, NoMatchFramesInTheErrorColourAndResizesThePicturesOneSecondLater) {
  // The same late photo is used, but with the no-match routes added to the scenario.
  auto result = openResult(kLatePhoto, false);
  ASSERT_TRUE(result);
  auto pictures = picturesIn(*result);
  ASSERT_TRUE(pictures);
  auto leading = pictures->leadingSuccessImageView.lock();
  EXPECT_EQ(leading->layer().borderColor, errorColor().withAlphaComponent(0.8));
  EXPECT_EQ(pictures->iconImageView.lock()->tintColor(), errorColor());
  const auto origin = leading->frame().origin;
  advance(0.9);
  // At 0.9 s the pictures are not yet 130 wide. At one second both are 130 by 130, and the leading
  // picture's x origin has not moved.
  EXPECT_NE(leading->frame().size.width, 130);
  advance(0.1);
  EXPECT_EQ(leading->frame().size.width, 130);
  EXPECT_EQ(leading->frame().size.height, 130);
  EXPECT_EQ(pictures->trailingSuccessImageView.lock()->frame().size.width, 130);
  EXPECT_EQ(leading->frame().origin.x, origin.x);
}

TEST_F(FacePhotoTest, ThePhotoIsAskedForWithTheSessionTokenOnTheEnvironmentsPhotoPath) {
  // Each environment needs its own session, so both run in one loop, and each pass ends by closing
  // the framework.
  for (auto environment : {std::optional<TalvexEnviroment>(), std::optional(TalvexEnviroment::staging)}) {
    SCOPED_TRACE(environment ? "staging" : "local");
    gateway_->clearRequests();
    auto result = openResult(kLatePhoto, true, environment);
    ASSERT_TRUE(result);
    ASSERT_TRUE(picturesIn(*result));
    auto asked = sent("/onboarding/Image/GetNationalIdPhotoImage");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].method, "GET");
    // Staging puts /OnBoarding in front of the API path, while local starts at /api/v1.
    EXPECT_EQ(asked[0].path, environment ? "/OnBoarding/api/v1/onboarding/Image/GetNationalIdPhotoImage"
                                         : "/api/v1/onboarding/Image/GetNationalIdPhotoImage");
    // The photo goes to the gateway's plain port in both environments.
    EXPECT_EQ(asked[0].port, gateway_->plainPort());
    EXPECT_EQ(asked[0].header("Authorization").value_or("").substr(0, 7), "Bearer ");
    // The GET carries a JSON content type even though it has no body.
    EXPECT_EQ(asked[0].header("Content-Type"), "application/json");
    EXPECT_TRUE(result->animationView.lock()->leadingSuccessImageView.lock()->image);
    advance(1);
    presenter_->dismiss(false);
    // Waits until the framework has closed, so the next pass starts a fresh session.
    ASSERT_TRUE(waitFor([&] { return frameworkClosed(); }));
  }
}

TEST_F(FacePhotoTest, AReplyThatIsNoPictureLeavesTheDocumentPictureEmptyAndTheRestRuns) {
  struct Case {
    const char* name;
    std::string route;
  };
  const std::vector<Case> cases = {
      {"404", scenarioRoutes("photo_404.json")},
      {"not an image", scenarioRoutes("photo_not_image.json")},
      {"above 10 MB", scenarioRoutes("photo_huge.json")},
      {"above the session's reply limit",
       R"("/onboarding/Image/GetNationalIdPhotoImage": {"raw": "0123456789abcdef", "repeat": 1200000})"},
      {"a redirect", R"("/onboarding/Image/GetNationalIdPhotoImage": {"status": 302, "raw": ""})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The key holds no colon, so everything after the first one is the route's value. For example,
    // "/onboarding/Image/GetNationalIdPhotoImage": {"status": 302, "raw": ""} gives {"status":
    // 302, "raw": ""}.
    const std::string photoRoute = c.route.substr(c.route.find(':') + 1);
    auto result = openResult(photoRoute);
    ASSERT_TRUE(result);
    auto pictures = picturesIn(*result);
    ASSERT_TRUE(pictures);
    // Only the document picture stays empty. The selfie, the icon and the frame are still set, and
    // the icon still fades after one second.
    EXPECT_FALSE(pictures->leadingSuccessImageView.lock()->image);
    EXPECT_TRUE(pictures->trailingSuccessImageView.lock()->image);
    EXPECT_TRUE(pictures->iconImageView.lock()->image);
    EXPECT_EQ(pictures->leadingSuccessImageView.lock()->layer().borderWidth, 4);
    advance(1);
    EXPECT_EQ(pictures->iconImageView.lock()->alpha, 0);
    presenter_->dismiss(false);
    ASSERT_TRUE(waitFor([&] { return frameworkClosed(); }));
  }
}

TEST_F(FacePhotoTest, AStalledPhotoKeepsTheSpinnerAndTheButtonsStillWork) {
  const std::string route = scenarioRoutes("photo_stall.json");
  auto result = openResult(route.substr(route.find(':') + 1));
  ASSERT_TRUE(result);
  auto pictures = result->animationView.lock();
  // Five seconds of the test clock pass while the photo reply never arrives.
  advance(5);
  EXPECT_TRUE(spinnerTurning(*pictures));
  // The icon has no image while the download is still pending.
  EXPECT_FALSE(pictures->iconImageView.lock()->image);
  // The exit button still works during the stalled download and opens the registration popup.
  ASSERT_TRUE(result->approveExitButton.lock()->tap());
  ASSERT_TRUE(waitFor([&] { return popup() != nullptr; }));
  EXPECT_EQ(popup()->bodyText, localized("successfulRegistration"));
}

TEST(DocumentPhoto, OnlyA200ImageWithinTheLimitsIsAPicture) {
  // A white PNG of the given size: width*height pixels, four bytes each.
  auto png = [](int width, int height) {
    return *UIImage::make(width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 4, 255))->pngData();
  };
  // A picture must come with status 200 exactly (201 is refused), must decode as an image and must
  // be at most 4096 pixels on each side.
  EXPECT_TRUE(documentPhotoFromReply(200, png(8, 8)));
  EXPECT_TRUE(documentPhotoFromReply(200, png(4096, 1)));
  EXPECT_FALSE(documentPhotoFromReply(200, png(4097, 1)));
  EXPECT_FALSE(documentPhotoFromReply(200, png(1, 4097)));
  EXPECT_FALSE(documentPhotoFromReply(201, png(8, 8)));
  EXPECT_FALSE(documentPhotoFromReply(404, png(8, 8)));
  EXPECT_FALSE(documentPhotoFromReply(200, {}));
  const std::string json = R"({"message":"x"})";
  EXPECT_FALSE(documentPhotoFromReply(200, platform::foundation::Data(json.begin(), json.end())));
  auto jpeg = *UIImage::make(4097, 2, std::vector<std::uint8_t>(4097 * 2 * 4, 100))->jpegData(0.3);
  // The pixel limit also holds for JPEG, not only for PNG.
  EXPECT_FALSE(documentPhotoFromReply(200, jpeg));
  auto padded = png(8, 8);
  // Zero bytes after a valid 8 by 8 PNG, one byte past kMaximumDocumentPhotoBytes, are refused for
  // their size alone.
  padded.resize(kMaximumDocumentPhotoBytes + 1, 0);
  EXPECT_FALSE(documentPhotoFromReply(200, padded));
}

}  // namespace
}  // namespace talvex::testing
