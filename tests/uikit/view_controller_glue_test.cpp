/*
 * Tests the framework's glue over the UI layer: the storyboard accessors, the add and remove
 * helpers for child controllers, and the keyboard-dismissing helpers. Each test builds
 * LoggingController screens through the UIKitTest fixture, shows one in the window and asserts on
 * the logged callbacks, the view hierarchy and the layout constraints. The storyboard test also
 * registers a scene after the accessors were first called, to show that instantiation still finds
 * it by the storyboard's name.
 */
#include <memory>

#include <gtest/gtest.h>

#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/bundle/storyboards.h"
#include "TalvexFramework/core/helpers/view_controller_extensions.h"
#include "platform/ui/gesture_recognizer.h"
#include "platform/ui/text_field.h"
#include "uikit_test_support.h"

namespace talvex {
namespace {

using platform::ui::NSLayoutAttribute;
using platform::ui::UIStoryboard;
using platform::ui::UITapGestureRecognizer;
using platform::ui::UITextField;
using platform::ui::UIViewController;
using platform::ui::testing::UIKitTest;

class GlueTest : public UIKitTest {};

TEST_F(GlueTest, TheThirteenStoryboardsExistAndSeeScenesRegisteredLater) {
  // Each entry pairs an accessor with the exact name its storyboard must report, spelling
  // included.
  const std::pair<StoryboardPtr (*)(), const char*> values[] = {
      {tutorialStoryboard, "tutorialStoryBoard"},
      {personalConfirmationStoryboard, "PersonalConfirmation"},
      {faceRecognitionStoryboard, "FaceRegonitionStoryboard"},
      {mobileVerificationStoryboard, "MobileVerificationStoryboard"},
      {emailVerificationStoryboard, "EmailVerificationStoryBoard"},
      {securityQuestionsStoryboard, "SecurityQuestionsStoryBoard"},
      {electronicSignatureStoryboard, "ElectronicSignatureStoryboard"},
      {updateFeatureStepsStoryboard, "UpdateFeatureStepsStoryBoard"},
      {updateNationalIdStoryboard, "UpdateNationalIdStoryBoard"},
      {updatePassportStoryboard, "UpdatePassportStoryBoard"},
      {updateMobileVerificationStoryboard, "UpdateMobileVerificationStoryboard"},
      {updateEmailVerificationStoryboard, "UpdateEmailVerificationStoryBoard"},
      {lowRiskVekSignContractStoryboard, "LowrRiskVekSignContarctStoryBoard"},
  };
  for (const auto& [value, name] : values) {
    auto storyboard = value();
    ASSERT_NE(storyboard, nullptr) << name;
    EXPECT_EQ(storyboard->name(), name);
    // Null because nothing has been registered under any of these names at this point.
    EXPECT_EQ(storyboard->instantiateInitialViewController(), nullptr) << name;
  }
  // Registered against the framework bundle under the name constant; the accessor called
  // afterwards finds the scene by that name.
  UIStoryboard::registerScene(kUpdatePassportStoryboardName, frameworkBundle().get(), "Scene",
                              [] { return std::make_shared<UIViewController>(); });
  EXPECT_NE(updatePassportStoryboard()->instantiateViewController("Scene"), nullptr);
}

TEST_F(GlueTest, AddPinsTheChildAndRemoveUndoesIt) {
  auto parent = screen("parent");
  auto child = screen("child");
  show(parent);
  // add runs the whole containment sequence: willMove before the child's view is loaded and
  // attached, appearance callbacks because the parent is on screen, and didMove last.
  add(*parent, child);
  EXPECT_EQ(takeLog(), (platform::ui::testing::Log{"child.willMove", "child.loadView", "child.viewDidLoad",
                                                   "child.willAppear", "child.didAppear", "child.didMove"}));
  ASSERT_EQ(parent->children().size(), 1u);
  EXPECT_EQ(child->view()->superview(), parent->view());
  EXPECT_FALSE(child->view()->translatesAutoresizingMaskIntoConstraints);
  const auto& constraints = child->view()->constraints();
  // Four constraints pin the child's edges to the parent's with no inset, in leading, trailing,
  // top, bottom order.
  ASSERT_EQ(constraints.size(), 4u);
  const NSLayoutAttribute order[] = {NSLayoutAttribute::leading, NSLayoutAttribute::trailing, NSLayoutAttribute::top,
                                     NSLayoutAttribute::bottom};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_TRUE(constraints[i]->isActive());
    EXPECT_EQ(constraints[i]->firstAttribute(), order[i]);
    EXPECT_EQ(constraints[i]->secondAttribute(), order[i]);
    EXPECT_EQ(constraints[i]->secondItem(), parent->view());
    EXPECT_EQ(constraints[i]->constant(), 0);
  }
  // Giving the parent a 300 by 500 frame and laying out shows the constraints act: the child's
  // height follows to 500.
  parent->view()->setFrame({{0, 0}, {300, 500}});
  parent->view()->layoutIfNeeded();
  EXPECT_EQ(child->view()->frame().size.height, 500);

  // remove undoes add in reverse: willMove(nil), the view leaves the parent with its disappearance
  // callbacks, then didMove(nil).
  remove(*child);
  EXPECT_TRUE(parent->children().empty());
  EXPECT_EQ(child->view()->superview(), nullptr);
  EXPECT_EQ(child->parent(), nullptr);
  EXPECT_EQ(takeLog(), (platform::ui::testing::Log{"child.willMove(nil)", "child.willDisappear", "child.didDisappear",
                                                   "child.didMove(nil)"}));
  remove(*child);  // no parent: nothing happens
  // The empty log shows that not even willMove(nil) is sent when there is no parent.
  EXPECT_TRUE(takeLog().empty());
}

TEST_F(GlueTest, DismissKeyboardResignsTheFieldInTheScreen) {
  auto parent = screen("parent");
  show(parent);
  auto field = std::make_shared<UITextField>();
  parent->view()->addSubview(field);
  auto tap = std::make_shared<UITapGestureRecognizer>();
  // The action is bound to parent, so a tap anywhere on the parent's view ends editing in the
  // field inside it.
  tap->addAction(dismissKeyboardAction(parent));
  parent->view()->addGestureRecognizer(tap);

  ASSERT_TRUE(field->becomeFirstResponder());
  EXPECT_TRUE(tap->simulateTap());
  EXPECT_FALSE(field->isFirstResponder());

  ASSERT_TRUE(field->becomeFirstResponder());
  // The direct call resigns the field the same way without a gesture.
  dismissKeyboard(*parent);
  EXPECT_FALSE(field->isFirstResponder());
}

}  // namespace
}  // namespace talvex
