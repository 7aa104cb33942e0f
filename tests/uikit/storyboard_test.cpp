/*
 * Tests storyboards and nibs as registries keyed by name and bundle. registerScene stores a
 * factory per scene identifier, with SceneA marked initial, and every instantiate call runs the
 * factory afresh. The same storyboard name under another bundle is a separate storyboard, and
 * asking for an unknown storyboard, scene or nib stops the program. A nib registered under a view
 * controller's name builds that controller's root view when the view is first read, and it fills
 * outlets through the owner pointer it receives.
 */
#include "platform/ui/storyboard.h"

#include <gtest/gtest.h>

#include "platform/foundation/bundle.h"
#include "platform/ui/label.h"
#include "platform/ui/nib.h"
#include "uikit/uikit_test_support.h"

namespace platform::ui::testing {
namespace {

struct SceneA : UIViewController {};
struct SceneB : UIViewController {};

class StoryboardTest : public UIKitTest {
 protected:
  static void SetUpTestSuite() {
    // The trailing true marks SceneA as Flow's initial scene.
    UIStoryboard::registerScene("Flow", nullptr, "SceneA", [] { return std::make_shared<SceneA>(); }, true);
    UIStoryboard::registerScene("Flow", nullptr, "SceneB", [] { return std::make_shared<SceneB>(); });
  }
};

TEST_F(StoryboardTest, ScenesAreMadeFreshByIdentifier) {
  auto storyboard = UIStoryboard::named("Flow", nullptr);
  auto a = storyboard->instantiateViewController("SceneA");
  EXPECT_NE(std::dynamic_pointer_cast<SceneA>(a), nullptr);
  // A second instantiation gives a new object, never the earlier one.
  EXPECT_NE(storyboard->instantiateViewController("SceneA"), a);
  EXPECT_NE(std::dynamic_pointer_cast<SceneB>(storyboard->instantiateViewController("SceneB")), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<SceneA>(storyboard->instantiateInitialViewController()), nullptr);
}

TEST_F(StoryboardTest, StoryboardsOfOtherBundlesAreSeparate) {
  auto bundle = foundation::Bundle::atPath(std::filesystem::temp_directory_path());
  ASSERT_TRUE(bundle);
  UIStoryboard::registerScene("Flow", bundle.get(), "Other", [] { return std::make_shared<SceneB>(); });
  // This bundle's Flow holds only a scene that is not marked initial, so it has no initial scene.
  // Flow with no bundle keeps SceneA.
  EXPECT_EQ(UIStoryboard::named("Flow", bundle.get())->instantiateInitialViewController(), nullptr);
}

using StoryboardDeathTest = StoryboardTest;

TEST_F(StoryboardDeathTest, MissingStoryboardOrSceneStopsTheProgram) {
  EXPECT_DEATH(UIStoryboard::named("NoSuchStoryboard", nullptr),
               "Could not find a storyboard named 'NoSuchStoryboard'");
  EXPECT_DEATH(UIStoryboard::named("Flow", nullptr)->instantiateViewController("Nope"),
               "doesn't contain a view controller with identifier 'Nope'");
  EXPECT_DEATH(UINib::named("NoSuchNib", nullptr), "Could not load NIB");
}

// A nib-backed screen: its nib fills the owner's outlets and supplies the root view.
struct NibScreen : UIViewController {
  NibScreen() : UIViewController("NibScreen", nullptr) {}
  std::weak_ptr<UILabel> titleLabel;
};

TEST_F(StoryboardTest, NibsBuildViewsAndFillTheirOwnersOutlets) {
  // The loader gets the owner as a plain pointer and returns the top-level views; the first
  // becomes the owner's root view.
  UINib::registerNib("NibScreen", nullptr, [](UIResponder* owner) {
    auto root = std::make_shared<UIView>();
    auto label = std::make_shared<UILabel>();
    label->text = "from nib";
    root->addSubview(label);
    // Outlets are filled only when the owner is a NibScreen; loading with a null owner still
    // builds the views.
    if (auto* screen = dynamic_cast<NibScreen*>(owner)) screen->titleLabel = label;
    return std::vector<std::shared_ptr<UIView>>{root};
  });
  auto screen = std::make_shared<NibScreen>();
  // Reading view() loads the nib, which fills titleLabel before the lock below.
  const auto& view = screen->view();
  auto label = screen->titleLabel.lock();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->superview(), view);
  EXPECT_TRUE(UINib::exists("NibScreen", nullptr));
  // Loading again with no owner returns the one top-level view without touching any outlet.
  EXPECT_EQ(loadNibNamed("NibScreen", nullptr, nullptr).size(), 1u);
}

}  // namespace
}  // namespace platform::ui::testing
