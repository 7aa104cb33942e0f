// The validated text field: validation flow, change publisher, icon, placeholder and drawing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TalvexFramework/core/appearance/theme_colors.h"
#include "TalvexFramework/core/localization/talvex_localizations.h"
#include "TalvexFramework/core/validators/required_field_validator.h"
#include "TalvexFramework/uikit/controls/internal/style.h"
#include "TalvexFramework/uikit/controls/text_field/talvex_text_field.h"
#include "platform/ui/nib.h"
#include "tests/uikit/controls_test_support.h"

namespace talvex {
namespace {

namespace ui = platform::ui;

// Answers a key that no table holds for "odd", the required-field key for "".
class ScriptedValidator final : public TextFieldValidator {
 protected:
  // Returns the localization key of the first failed rule, or an empty view when the text passes.
  // Each answer points at a string literal, so it stays valid after the call.
  std::string_view firstFailure(std::string_view text) const override {
    if (text.empty()) return "requiredField";
    if (text == "odd") return "noSuchKeyInAnyTable";
    return "";
  }
};

// Each test gets its own 300 by 40 field that is not yet in any window; the language is set to
// English again on top of the base fixture.
class CustomTextFieldTest : public testing::FrameworkControlsTest {
 protected:
  CustomTextFieldTest() { TalvexLocalizations::shared().setLanguage(LocalizationEnum::en); }
  // The field on screen, tapped by the user so that keys reach it.
  void focus() {
    // The field must be in the visible key window for a tap to make it first responder. An ASSERT
    // failing in this void helper ends only the helper, not the calling test.
    window_->addSubview(field);
    window_->makeKeyAndVisible();
    ASSERT_TRUE(field->tap());
  }
  std::shared_ptr<CustomTextField> field = CustomTextField::make({0, 0, 300, 40});
};

// Each step empties the text and inserts the step's text at range {0,0}, as typing would, so the
// field's edit handling both validates and publishes it.
TEST_F(CustomTextFieldTest, ValidationShowsAndClearsTheMessageAndPublishesEveryText) {
  focus();
  field->validator = std::make_shared<ScriptedValidator>();
  // changePublisher is optional and absent until emplaced. The subscription is kept in a local so
  // the sink keeps receiving for the whole test.
  field->changePublisher.emplace();
  std::vector<std::string> published;
  auto subscription =
      field->changePublisher->eraseToAnyPublisher().sink([&](const std::string& text) { published.push_back(text); });

  struct Step {
    std::string text;
    std::string shown;
  };
  const std::vector<Step> steps = {
      {"odd", "noSuchKeyInAnyTable"},  // a key the tables lack is shown as it is
      {"good", ""},                    // valid: emptied, not the previous message
      {"", "This field is required"},  // cleared text is validated as ""
  };
  for (const auto& step : steps) {
    field->text.clear();
    // Inserting "" is still an edit, so the empty text is validated and its required-field message
    // shows.
    ASSERT_TRUE(field->replaceCharacters({0, 0}, step.text));
    EXPECT_EQ(field->errorLabel->text, step.shown) << step.text;
    // The label stays visible when its text is emptied, so a valid text clears the message instead
    // of hiding the label.
    EXPECT_FALSE(field->errorLabel->isHidden());
  }
  // Every edit is published in order, whether or not it passed validation.
  EXPECT_EQ(published, (std::vector<std::string>{"odd", "good", ""}));
  // The validator keeps its last result, which here comes from "" and is a failure.
  EXPECT_FALSE(field->validator->isValid());

  // Screens run the validation once more before they submit.
  field->text = "good";
  // Assigning text directly goes around the edit path, so calling textFieldDidChange by hand both
  // revalidates and publishes "good".
  field->textFieldDidChange(*field);
  EXPECT_EQ(field->errorLabel->text, "");
  EXPECT_TRUE(field->validator->isValid());
  EXPECT_EQ(published.back(), "good");
}

// With no validator, a change still empties any stale message and still publishes the text.
TEST_F(CustomTextFieldTest, WithoutAValidatorNoMessageIsShownButTheTextIsStillSent) {
  focus();
  field->changePublisher.emplace();
  std::vector<std::string> published;
  auto subscription =
      field->changePublisher->eraseToAnyPublisher().sink([&](const std::string& text) { published.push_back(text); });
  field->errorLabel->text = "stale";
  field->insertText("x");
  EXPECT_EQ(field->errorLabel->text, "");
  EXPECT_EQ(published, std::vector<std::string>{"x"});
}

TEST_F(CustomTextFieldTest, SetUpPlacesCaptionSeparatorAndErrorLabel) {
  EXPECT_EQ(field->delegate.lock().get(), static_cast<ui::UITextFieldDelegate*>(field.get()));
  // The indices below rely on exactly these three subviews in this order; adding a subview in
  // setup shifts them.
  ASSERT_EQ(field->subviews().size(), 3u);
  EXPECT_EQ(field->subviews()[0], field->smallPlaceholderLabel);
  EXPECT_EQ(field->subviews()[1], field->separatorLineView);
  EXPECT_EQ(field->subviews()[2], field->errorLabel);
  // The caption sits at a negative y and the error label below the separator, outside the field's
  // bounds, so clipping must stay off for both to show.
  EXPECT_FALSE(field->clipsToBounds);
  EXPECT_EQ(field->errorLabel->textColor, errorColor());
  EXPECT_EQ(field->errorLabel->numberOfLines, 0);
  EXPECT_EQ(field->smallPlaceholderLabel->font, ui::UIFont::systemFont(12));
  EXPECT_EQ(field->separatorLineView->backgroundColor, ui::UIColor::lightGray());

  field->setSmallPlaceholderText("Name");
  field->setSeparatorIsHidden(true);
  EXPECT_EQ(field->smallPlaceholderLabel->text, "Name");
  EXPECT_TRUE(field->separatorLineView->isHidden());
}

TEST_F(CustomTextFieldTest, DrawingLaysOutTheDecorationsAndAddsConstraintsOnce) {
  field->smallPlaceholderPadding = 7;
  field->separatorLeftPadding = 4;
  field->separatorRightPadding = 6;
  field->separatorBottomPadding = 2;
  window_->addSubview(field);
  field->displayIfNeeded();
  // y is minus smallPlaceholderPadding, -7; the width is the field's 300; the height is the
  // 12-point font size times 1.15, which is 13.8.
  EXPECT_EQ(field->smallPlaceholderLabel->frame(), (ui::CGRect{0, -7, 300, 12 * 1.15}));
  // x is the left padding, 4. The width is 300 - 4 - 6 = 290. y is the height 40 minus the bottom
  // padding 2, which is 38. The line is 1 point thick.
  EXPECT_EQ(field->separatorLineView->frame(), (ui::CGRect{4, 38, 290, 1}));
  const auto constraints = field->errorLabel->constraints().size();
  EXPECT_EQ(constraints, 4u);
  // After a resize to 200 by 50 and two further draws, the constraint count is unchanged.
  // Constraints are added once, and later draws only update their constants, such as the width of
  // 200.
  field->setFrame({0, 0, 200, 50});
  field->setNeedsDisplay();
  field->displayIfNeeded();
  field->setNeedsDisplay();
  field->displayIfNeeded();
  EXPECT_EQ(field->errorLabel->constraints().size(), constraints);
  for (const auto& c : field->errorLabel->constraints()) {
    if (c->firstAttribute() == ui::NSLayoutAttribute::width) {
      EXPECT_EQ(c->constant(), 200);
    }
    if (c->firstAttribute() == ui::NSLayoutAttribute::height) {
      EXPECT_EQ(c->constant(), 35);
    }
    if (c->firstAttribute() == ui::NSLayoutAttribute::top) {
      EXPECT_EQ(c->secondItem(), field->separatorLineView);
      EXPECT_EQ(c->constant(), 5);
    }
  }
}

TEST_F(CustomTextFieldTest, PlaceholderColourAndLeftOffset) {
  // With no placeholder set, setting the colour leaves a single space as the placeholder, while an
  // existing placeholder such as "Email" is kept.
  field->setPlaceholderColor(ui::UIColor::white());
  EXPECT_EQ(field->placeholder, " ");
  EXPECT_EQ(field->placeholderColor(), ui::UIColor::white());
  auto named = CustomTextField::make({0, 0, 100, 30});
  named->placeholder = "Email";
  named->setPlaceholderColor(ui::UIColor::black());
  EXPECT_EQ(named->placeholder, "Email");

  // The offset becomes a blank leftView as wide as the offset and as tall as the field, 40, shown
  // always.
  field->setTextLeftOffst(12);
  ASSERT_NE(field->leftView, nullptr);
  EXPECT_EQ(field->leftView->frame(), (ui::CGRect{0, 0, 12, 40}));
  EXPECT_EQ(field->leftViewMode, ui::UITextFieldViewMode::always);
}

TEST_F(CustomTextFieldTest, LeadingIconIsSizedFromTheHeightAndNullKeepsIt) {
  // A 2 by 2 RGBA image: 4 pixels times 4 bytes makes 16 bytes, all 255.
  auto image = ui::UIImage::make(2, 2, std::vector<std::uint8_t>(16, 255));
  field->setImage(image);
  ASSERT_NE(field->imageView, nullptr);
  // The icon is half the field's height, 40 / 2 = 20, square, centred at y = (40 - 20) / 2 = 10.
  // The text offset becomes 20 + 5 = 25.
  EXPECT_EQ(field->imageSize, (ui::CGSize{20, 20}));
  EXPECT_EQ(field->imageView->frame(), (ui::CGRect{0, 10, 20, 20}));
  EXPECT_EQ(field->textLeftOffst(), 25);
  EXPECT_EQ(field->leftView->frame().size.width, 25);
  // Template rendering makes the primary tint colour the icon.
  EXPECT_EQ(field->imageView->image->renderingMode(), ui::UIImageRenderingMode::alwaysTemplate);
  EXPECT_EQ(field->imageView->tintColor(), primaryColor());
  EXPECT_EQ(field->imageView->superview(), field);
  const auto icon = field->imageView;
  // A null image keeps the existing image view in place and keeps the offset of 25.
  field->setImage(nullptr);
  EXPECT_EQ(field->imageView, icon);
  EXPECT_EQ(icon->superview(), field);
  EXPECT_EQ(field->textLeftOffst(), 25);
}

// insertText accepts any text, non-ASCII included, and return resigns first responder.
TEST_F(CustomTextFieldTest, ReturnEndsEditingAndTypingIsNeverRefused) {
  window_->addSubview(field);
  window_->makeKeyAndVisible();
  ASSERT_TRUE(field->becomeFirstResponder());
  EXPECT_TRUE(field->insertText("any text at all ✓"));
  EXPECT_TRUE(field->textFieldShouldReturn(*field));
  EXPECT_FALSE(field->isFirstResponder());
}

TEST_F(CustomTextFieldTest, TalvexTextFieldRecoloursFromThePrimaryColourAtEveryDraw) {
  // The nib's factory builds the field through its coder initializer and gives it a red separator.
  // The test then checks that drawing replaces the red with the primary colour.
  ui::UINib::registerNib("TalvexTextFieldTestNib", nullptr, [](ui::UIResponder*, const ui::NSCoder& coder) {
    auto nibField = TalvexTextField::make(coder);
    nibField->setFrame({0, 0, 300, 40});
    nibField->setSeparatorLineViewColor({1, 0, 0, 1});  // the nib's red
    return std::vector<std::shared_ptr<ui::UIView>>{nibField};
  });
  auto nibField =
      std::dynamic_pointer_cast<TalvexTextField>(ui::loadNibNamed("TalvexTextFieldTestNib", nullptr, nullptr).at(0));
  ASSERT_NE(nibField, nullptr);
  window_->addSubview(nibField);
  nibField->displayIfNeeded();
  const auto primary = primaryColor();
  EXPECT_EQ(nibField->separatorLineView->backgroundColor, primary);
  EXPECT_EQ(nibField->smallPlaceholderLabel->textColor, primary);
  // The placeholder and tint use the primary colour at half alpha, while the text uses it at full
  // alpha.
  EXPECT_EQ(nibField->placeholderColor(), primary.withAlphaComponent(0.5));
  EXPECT_EQ(nibField->tintColor(), primary.withAlphaComponent(0.5));
  EXPECT_EQ(nibField->textColor, primary);
}

using CustomTextFieldDeathTest = CustomTextFieldTest;

TEST_F(CustomTextFieldDeathTest, TalvexTextFieldCannotBeMadeInCode) {
  // EXPECT_DEATH matches its message as a regular expression, so the parentheses are escaped.
  EXPECT_DEATH(std::make_shared<TalvexTextField>(ui::CGRect{}), "init\\(frame:\\) has not been implemented");
}

}  // namespace
}  // namespace talvex
