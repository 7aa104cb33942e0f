// The document choice and the national-ID screens as they are drawn: the choice's cards with their
// icons and selection highlight, the fonts of the choice, the pre-scan and the flip screen, the
// front review's pencil, and what both reviews do at load.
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

}  // namespace
}  // namespace talvex::testing
