// The document choice and the national-ID screens as they are drawn: the choice's cards with their
// icons and selection highlight, the fonts of the choice, the pre-scan and the flip screen, the
// front review's pencil, and what both reviews do at load.
#include <algorithm>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "TalvexFramework/core/appearance/theme_colors.h"
#include "TalvexFramework/core/appearance/theme_fonts.h"
#include "TalvexFramework/steps/documents_face/national_id/back_national_id_view_controller.h"
#include "TalvexFramework/steps/documents_face/national_id/flip_image_view_controller.h"
#include "TalvexFramework/steps/documents_face/national_id/front_national_id_data_view_controller.h"
#include "TalvexFramework/steps/documents_face/national_id/national_id_pre_scan_view_controller.h"
#include "TalvexFramework/steps/documents_face/personal_confirmation/national_id_or_passport_view_controller.h"
#include "TalvexFramework/uikit/base/custom_popup_vc.h"
#include "TalvexLite/capture_view_controller.h"
#include "documents_face/face_session_support.h"
#include "platform/ui/gesture_recognizer.h"

namespace talvex::testing {
namespace {

namespace ui = platform::ui;

constexpr std::string_view kChoiceStep =
    R"({"registrationStepId": 1, "registrationStepName": "Personal Confirmation",
        "organizationRegStepSettings": [{"registrationStepSettingId": 6, "registrationStepSettingName": "NI or passport"}]})";

class NationalIdScreensTest : public FaceSessionTest {
 protected:
  // The regular font at `size`; the bundle's font is installed, so it is never the system's.
  static ui::UIFont regular(double size) {
    auto font = ui::UIFont::named(regularFont(), size);
    EXPECT_TRUE(font) << "no regular font " << regularFont();
    return font.value_or(ui::UIFont::systemFont(size));
  }
  // Whether the view has the tap that dismisses the keyboard without cancelling touches.
  static bool hasDismissTap(const ui::UIView& view) {
    for (const auto& recognizer : view.gestureRecognizers()) {
      auto* tap = dynamic_cast<ui::UITapGestureRecognizer*>(recognizer.get());
      if (tap && !tap->cancelsTouchesInView) return true;
    }
    return false;
  }
};

TEST_F(NationalIdScreensTest, TheChoiceDrawsItsCardsIconsFontsAndHighlight) {
  useRoutes("[" + std::string(kChoiceStep) + "]", kChoiceStep);
  start();
  auto choice = waitForScreen<NationalIdOrPassportViewController>();
  ASSERT_TRUE(choice);
  struct Icon {
    std::shared_ptr<ui::UIImageView> view;
    const char* id;
    ui::UIColor tint;
  };
  const auto faint = primaryColor().withAlphaComponent(0.05);
  for (const auto& [view, id, tint] :
       {Icon{choice->infoIconImageView, "infoIconImageView", secondaryColor()},
        Icon{choice->passportInfoIconImageView, "passportInfoIconImageView", secondaryColor()},
        Icon{choice->nationalIdIconBackground, "nationalIdIconBackground", faint},
        Icon{choice->passportIconBackground, "passportIconBackground", faint}}) {
    ASSERT_TRUE(view) << id;
    EXPECT_EQ(view->accessibilityIdentifier, id);
    ASSERT_TRUE(view->image) << id;
    EXPECT_EQ(view->image->renderingMode(), ui::UIImageRenderingMode::alwaysTemplate) << id;
    EXPECT_EQ(view->tintColor(), tint) << id;
  }
  EXPECT_EQ(choice->titleLbl->font, regular(20));
  EXPECT_EQ(choice->idTextLbl->font, regular(14));
  EXPECT_EQ(choice->passportDescription->font, regular(12));

  // The passport first, then the national ID: the highlight follows, with its path and no offset;
  // the card left behind gets a plain shadow path over its bounds.
  choice->passportClickedClicked();
  choice->nationalIdClicked();
  const auto& highlight = choice->shadowLayer;
  EXPECT_EQ(highlight->superlayer().get(), &choice->nationalIdBackgroundView->layer());
  const auto rounded = ui::UIBezierPath::roundedRect(choice->nationalIdBackgroundView->bounds(), 12);
  EXPECT_EQ(highlight->path, rounded);
  EXPECT_EQ(highlight->shadowPath, rounded);
  EXPECT_EQ(highlight->fillColor, appBackgroundColor());
  EXPECT_EQ(highlight->shadowOffset.width, 0);
  EXPECT_EQ(highlight->shadowOffset.height, 0);
  EXPECT_EQ(choice->passportBackgroundView->layer().shadowPath,
            ui::UIBezierPath::rect(choice->passportBackgroundView->bounds()));
}

TEST_F(NationalIdScreensTest, TheCardRoadUsesTheRegularFontThePencilAndTheReviewsLoadAsTheyShould) {
  useRoutes("[" + std::string(kChoiceStep) + "]", kChoiceStep);
  start();
  auto choice = waitForScreen<NationalIdOrPassportViewController>();
  ASSERT_TRUE(choice);
  choice->nationalIdClicked();
  ASSERT_TRUE(tapWhenReady(choice->startButton));
  auto preScan = waitForScreen<NationalIdPreScanViewController>();
  ASSERT_TRUE(preScan);
  EXPECT_EQ(preScan->textLbl->font, regular(17));
  ASSERT_TRUE(tapWhenReady(preScan->startButton));
  ASSERT_TRUE(shoot());

  auto front = waitForScreen<FrontNationalIdDataViewController>();
  ASSERT_TRUE(front);
  ASSERT_TRUE(front->editIconImageView->image);
  EXPECT_EQ(front->editIconImageView->image->renderingMode(), ui::UIImageRenderingMode::alwaysTemplate);
  EXPECT_TRUE(hasDismissTap(*front->view()));
  ASSERT_TRUE(tapWhenReady(front->approveButton));

  std::shared_ptr<FlipImageViewController> flip;
  ASSERT_TRUE(waitFor([&] {
    flip = std::dynamic_pointer_cast<FlipImageViewController>(navigation_->presentedViewController());
    return flip != nullptr && flip->isViewLoaded();
  }));
  EXPECT_EQ(flip->textLbl->font, regular(17));
  EXPECT_EQ(flip->continueButton->customFont, regular(17));
  advance(1);
  ASSERT_TRUE(flip->continueButton->tap());

  // The back review shows its loader while its first capture is open, until the upload ends.
  auto back = waitForScreen<BackNationalIdViewController>();
  ASSERT_TRUE(back);
  EXPECT_TRUE(hasDismissTap(*back->view()));
  ASSERT_TRUE(waitFor([&] { return navigation_->presentedViewController() != nullptr; }));
  EXPECT_NE(back->activityIndicatorView()->superview(), nullptr);
  ASSERT_TRUE(shoot());
  EXPECT_TRUE(waitFor(
      [&] { return back->approveButton->isEnabled() && back->activityIndicatorView()->superview() == nullptr; }));
}

// The pre-scan's popup for a refused session waits for the capture screen to close, as its overlay
// does: a refusal that came back while the capture screen was still up had been dropped ("already
// presenting"), leaving the applicant on the pre-scan with nothing to tap. Here the shutter fires
// while the capture screen's presentation still runs on the stopped clock (as a slow capture queue
// would have it), so its close waits for the clock and the refusal comes back first.
TEST_F(NationalIdScreensTest, ThePreScansSessionPopupWaitsForTheCaptureScreenToClose) {
  constexpr std::string_view kNationalIdStep =
      R"({"registrationStepId": 1, "registrationStepName": "Personal Confirmation",
          "organizationRegStepSettings": [{"registrationStepSettingId": 4, "registrationStepSettingName": "NI"}]})";
  constexpr std::string_view kFront = "/onboarding/NationalId/UploadFrontImage";
  useRoutes("[" + std::string(kNationalIdStep) + "]", kNationalIdStep,
            R"("/onboarding/NationalId/UploadFrontImage": {"status": 401, "body": {"message": "Session expired"}})");
  start();
  auto preScan = waitForScreen<NationalIdPreScanViewController>();
  ASSERT_TRUE(preScan);
  ASSERT_TRUE(tapWhenReady(preScan->startButton));
  std::shared_ptr<talvexlite::CaptureViewController> capture;
  ASSERT_TRUE(waitFor(
      [&] {
        capture = std::dynamic_pointer_cast<talvexlite::CaptureViewController>(navigation_->presentedViewController());
        return capture != nullptr;
      },
      /*advanceClock=*/false));
  capture->captureButton()->sendActions(platform::ui::touchUpInside);
  ASSERT_TRUE(waitFor(
      [&] {
        const auto seen = gateway_->requests();
        const bool sent = std::ranges::any_of(seen, [&](const auto& request) { return request.route == kFront; });
        return sent && preScan->activityIndicatorView()->superview() == nullptr;
      },
      /*advanceClock=*/false));
  ASSERT_EQ(navigation_->presentedViewController(), capture) << "the capture screen is still up";
  std::shared_ptr<CustomPopupVC> popup;
  EXPECT_TRUE(waitFor([&] {
    popup = std::dynamic_pointer_cast<CustomPopupVC>(navigation_->presentedViewController());
    return popup != nullptr;
  })) << "no popup once the capture screen has closed";
}

}  // namespace
}  // namespace talvex::testing
