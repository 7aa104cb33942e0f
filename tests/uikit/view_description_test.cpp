/*
 * Checks the indented text outline that describeWindow builds for a window showing a navigation
 * controller with a popup presented over it. The two controller types build their view trees in
 * viewDidLoad. The test compares the whole expected outline, so each view added there must either
 * appear as its own line or be left out.
 */
#include "platform/ui/view_description.h"

#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/text_field.h"
#include "uikit/uikit_test_support.h"

namespace platform::ui::testing {
namespace {

using ViewDescriptionTest = UIKitTest;

// Builds a tree that uses each rule the expected outline depends on: an identified label, a bare
// container, a secure field, a hidden label and a disabled button.
struct LoginScreen : UIViewController {
  void viewDidLoad() override {
    auto title = std::make_shared<UILabel>();
    title->accessibilityIdentifier = "titleLabel";
    title->text = "Welcome";
    auto box = std::make_shared<UIView>();  // plain container: no line of its own
    auto field = std::make_shared<UITextField>();
    field->accessibilityIdentifier = "phoneField";
    field->placeholder = "Phone";
    field->text = "010";
    auto secret = std::make_shared<UITextField>();
    secret->accessibilityIdentifier = "passwordField";
    // The expected outline prints text="***" for this field, never its text.
    secret->isSecureTextEntry = true;
    secret->text = "abc";
    auto hidden = std::make_shared<UILabel>();
    hidden->text = "never shown";
    // Hidden, so the expected outline has no line for it.
    hidden->setHidden(true);
    auto button = std::make_shared<UIButton>();
    button->accessibilityIdentifier = "continueButton";
    button->setTitle("Continue", UIControlState::normal);
    button->setEnabled(false);
    view()->addSubview(title);
    view()->addSubview(box);
    // The fields sit inside box, yet the outline indents them like the title label, because box
    // adds no level.
    box->addSubview(field);
    box->addSubview(secret);
    view()->addSubview(hidden);
    view()->addSubview(button);
  }
};

struct Popup : UIViewController {
  void viewDidLoad() override {
    auto body = std::make_shared<UILabel>();
    body->text = "Done!";
    view()->addSubview(body);
  }
};

TEST_F(ViewDescriptionTest, WindowShowsTheVisibleTreeWithPresentedControllersOnTop) {
  auto nav = UINavigationController::make(std::make_shared<LoginScreen>());
  show(nav);
  nav->topViewController()->present(std::make_shared<Popup>(), false);
  // The presented controller follows the navigation stack at the outline's top level, prefixed
  // with "presented".
  EXPECT_EQ(describeWindow(*window_),
            "UINavigationController\n"
            "  LoginScreen\n"
            "    UILabel #titleLabel \"Welcome\"\n"
            "    UITextField #phoneField text=\"010\" placeholder=\"Phone\"\n"
            "    UITextField #passwordField text=\"***\"\n"
            "    UIButton #continueButton \"Continue\" disabled\n"
            "presented Popup\n"
            "  UILabel \"Done!\"\n");
}

}  // namespace
}  // namespace platform::ui::testing
