// The card flip screen: continue closes the screen first, then runs its owner's action.
#include <gtest/gtest.h>

#include "TalvexFramework/steps/documents_face/national_id/flip_image_view_controller.h"
#include "uikit/theme_session.h"
#include "uikit/uikit_test_support.h"

namespace talvex {
namespace {

class FlipImageViewControllerTest : public platform::ui::testing::UIKitTest {
 protected:
  testing::ThemeSession session_;
};

TEST_F(FlipImageViewControllerTest, ContinueClosesTheScreenThenRunsTheOwnersAction) {
  auto owner = std::make_shared<platform::ui::UIViewController>();
  show(owner);
  auto flip = std::make_shared<FlipImageViewController>();
  // The flag starts true so the check below fails unless the action runs and sees nothing
  // presented.
  bool presentedWhenRun = true;
  int runs = 0;
  flip->continueTapped = [&] {
    ++runs;
    presentedWhenRun = owner->presentedViewController() != nullptr;
  };
  owner->present(flip, true);
  // The presentation is animated; advancing the manual clock lets it finish before the button is
  // hit.
  advance(1);
  EXPECT_EQ(flip->textLbl->text, "Please flip your national ID");
  EXPECT_TRUE(flip->continueButton->tap());
  // The dismissal runs on the clock too; the action is only counted after this advance.
  advance(1);
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(presentedWhenRun);
  // The card stops flipping once the screen has gone: nothing keeps it.
  std::weak_ptr<FlippingImage> card = flip->flippingImage;
  // With the last strong pointer dropped and ten clock units run, an expired card shows that no
  // timer or animation still holds it.
  flip.reset();
  advance(10);
  EXPECT_TRUE(card.expired());
}

TEST_F(FlipImageViewControllerTest, FlipTurnsFromTheFrontToTheBackAndBack) {
  auto owner = std::make_shared<platform::ui::UIViewController>();
  show(owner);
  auto flip = std::make_shared<FlipImageViewController>();
  owner->present(flip, false);
  advance(1);
  flip->flip();
  EXPECT_TRUE(flip->showingBack);
  EXPECT_EQ(flip->backImage->superview(), flip->containerView);
  EXPECT_EQ(flip->frontImage->superview(), nullptr);
  // Two units let the first flip's animation end before the second flip starts.
  advance(2);
  flip->flip();
  EXPECT_FALSE(flip->showingBack);
  EXPECT_EQ(flip->frontImage->superview(), flip->containerView);
  // Dismissing before the end leaves nothing presented once the test finishes.
  owner->dismiss(false);
  advance(1);
}

}  // namespace
}  // namespace talvex
