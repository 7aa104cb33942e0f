// The one-time-code field: input filter, slot drawing, delegate calls, haptics and animations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TalvexFramework/core/appearance/theme_colors.h"
#include "TalvexFramework/uikit/controls/internal/style.h"
#include "TalvexFramework/uikit/controls/otp/make_otp_field.h"
#include "TalvexFramework/uikit/controls/otp/vadad_otp_field.h"
#include "platform/ui/feedback_generator.h"
#include "tests/uikit/controls_test_support.h"

namespace talvex {
namespace {

namespace ui = platform::ui;
using ui::HapticEvent;

// Records each delegate call as a string so tests can compare the exact sequence, such as
// last:123456 followed by verified.
struct RecordingDelegate : VadadOTPFieldDelegete {
  std::vector<std::string> calls;
  void didEnterLastDigit(const std::string& otp) override { calls.push_back("last:" + otp); }
  void fieldIsVerified(bool isVerified) override { calls.push_back(isVerified ? "verified" : "unverified"); }
};

// The expected haptics: one medium impact for each slot redrawn, and an error notification for
// refused input.
const HapticEvent kImpact{HapticEvent::Kind::impact, ui::UIImpactFeedbackStyle::medium};
const HapticEvent kError{HapticEvent::Kind::notification, ui::UIImpactFeedbackStyle::medium,
                         ui::UINotificationFeedbackType::error};

class OtpFieldTest : public testing::FrameworkControlsTest {
 protected:
  // Both logs are static, so they are reset for each test and counts start at zero.
  OtpFieldTest() {
    ui::AnimationLog::reset();
    ui::HapticsLog::reset();
  }
  // A built field on screen; with `focused` the user has tapped it, so keys reach it.
  std::shared_ptr<VadadOTPField> built(unsigned slots = 6, bool focused = true) {
    auto f = std::make_shared<VadadOTPField>(ui::CGRect{0, 0, 300, 60});
    // slotCount must be set before build, since build reads it.
    f->slotCount = slots;
    f->build();
    f->otpDelegete = delegate;
    window_->addSubview(f);
    window_->makeKeyAndVisible();
    if (focused) {
      // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
      // value.
      EXPECT_TRUE(f->tapRecognizer()->simulateTap());
    }
    return f;
  }
  // std::exchange returns the recorded calls and leaves an empty list, so each check sees only the
  // calls made since the last take.
  std::vector<std::string> takeCalls() { return std::exchange(delegate->calls, {}); }
  std::vector<HapticEvent> takeHaptics() {
    auto events = ui::HapticsLog::events();
    ui::HapticsLog::reset();
    return events;
  }
  static std::vector<std::string> slotTexts(const VadadOTPField& f) {
    std::vector<std::string> texts;
    // A slot with no text shows as <nil>, so it can be told apart from an empty string.
    for (const auto& slot : f.digitsLabels()) texts.push_back(slot->text.value_or("<nil>"));
    return texts;
  }
  std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
};

TEST_F(OtpFieldTest, BuildWithDefaultsDrawsSixEmptyLeftToRightSlots) {
  auto f = std::make_shared<VadadOTPField>();
  // Before build the field has no slots at all.
  EXPECT_EQ(f->digitsLabels().size(), 0u);  // an ordinary field until built
  f->build();
  ASSERT_TRUE(f->isConfigured());
  ASSERT_EQ(f->digitsLabels().size(), 6u);
  EXPECT_EQ(f->stackView()->spacing, 10);
  EXPECT_EQ(f->stackView()->distribution, ui::UIStackViewDistribution::fillEqually);
  EXPECT_EQ(f->stackView()->semanticContentAttribute, ui::UISemanticContentAttribute::forceLeftToRight);
  EXPECT_EQ(f->stackView()->superview(), f);
  EXPECT_EQ(f->keyboardType, ui::UIKeyboardType::numberPad);
  EXPECT_EQ(f->textContentType, ui::UITextContentType::oneTimeCode);
  // Clear text and tint hide the real text and caret; the digits show only in the slot labels.
  EXPECT_EQ(f->textColor, ui::UIColor::clear());
  EXPECT_EQ(f->tintColor(), ui::UIColor::clear());
  // The field is its own text-field delegate.
  EXPECT_EQ(f->delegate.lock().get(), static_cast<ui::UITextFieldDelegate*>(f.get()));
  EXPECT_TRUE(f->underLineViews().empty());
  const ui::UIColor lightBlueGrey{0.92849946, 0.9486981, 0.9633804, 1};
  for (std::size_t i = 0; i < 6; ++i) {
    const auto& slot = f->digitsLabels()[i];
    // Each slot's tag equals its index; the styled field's underlines reuse these tags.
    EXPECT_EQ(slot->tag, static_cast<int>(i));
    EXPECT_EQ(slot->superview(), f->stackView());
    EXPECT_EQ(slot->backgroundColor, lightBlueGrey);
    EXPECT_EQ(slot->layer().cornerRadius, 12);
    EXPECT_EQ(slot->layer().borderWidth, 0);
    EXPECT_TRUE(slot->clipsToBounds);
    EXPECT_EQ(slot->text, "");
  }
  // The row is pinned on four sides, once.
  EXPECT_EQ(f->stackView()->constraints().size(), 4u);
}

TEST_F(OtpFieldTest, UnsupportedSlotCountsPrintAndLeaveTheFieldUnbuilt) {
  // 7 is above the six-slot maximum and 0 is below any usable count; both must leave the field
  // unbuilt.
  for (unsigned count : {7u, 0u}) {
    SCOPED_TRACE(count);
    auto f = std::make_shared<VadadOTPField>();
    f->slotCount = count;
    ::testing::internal::CaptureStdout();
    f->build();
    const std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_FALSE(f->isConfigured());
    EXPECT_TRUE(f->digitsLabels().empty());
    // Only the over-six message is pinned exactly; for 0, any printed output is enough.
    if (count == 7) {
      EXPECT_EQ(printed, "VadadOTPField can't work with more than 6 slots.\n");
    } else {
      EXPECT_FALSE(printed.empty());
    }
    // Unbuilt, it filters nothing and tells nobody.
    f->otpDelegete = delegate;
    window_->addSubview(f);
    window_->makeKeyAndVisible();
    ASSERT_TRUE(f->tap());
    // With no slots to bound it, the field accepts eight characters.
    EXPECT_TRUE(f->insertText("12345678"));
    EXPECT_TRUE(takeCalls().empty());
    // A later call with a valid count builds, and a second call builds nothing more.
    f->text.clear();
    f->slotCount = 4;
    f->build();
    // Building a second time must not add another row of slots.
    f->build();
    EXPECT_EQ(f->digitsLabels().size(), 4u);
    EXPECT_EQ(f->stackView()->subviews().size(), 4u);
  }
}

TEST_F(OtpFieldTest, TypingFillsSlotsAndReportsTheCodeOnTheLastDigit) {
  auto f = built();
  ASSERT_TRUE(f->insertText("1"));
  EXPECT_EQ(slotTexts(*f), (std::vector<std::string>{"1", "", "", "", "", ""}));
  // One redraw touches every slot, so a single digit gives six impact haptics.
  EXPECT_EQ(takeHaptics(), std::vector<HapticEvent>(6, kImpact));
  // Each change that leaves the code short of full reports unverified.
  EXPECT_EQ(takeCalls(), std::vector<std::string>{"unverified"});
  const auto& first = f->digitsLabels()[0];
  // The filled slot takes the filled background with white text.
  EXPECT_EQ(first->backgroundColor, (ui::UIColor{0.8820366, 0.2677073, 0.31893575, 1}));
  EXPECT_EQ(first->textColor, ui::UIColor::white());

  for (const char* digit : {"2", "3", "4", "5"}) f->insertText(digit);
  EXPECT_EQ(takeCalls(), std::vector<std::string>(4, "unverified"));
  EXPECT_FALSE(f->isFieldVerified);
  ASSERT_TRUE(f->insertText("6"));
  // On the last digit the code is reported first, then verified.
  EXPECT_EQ(takeCalls(), (std::vector<std::string>{"last:123456", "verified"}));
  EXPECT_TRUE(f->isFieldVerified);
  EXPECT_EQ(slotTexts(*f), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));

  // A seventh digit is refused: no redraw, no haptic, no call.
  takeHaptics();
  // Returns false: the edit is refused before the text changes.
  EXPECT_FALSE(f->insertText("7"));
  EXPECT_EQ(f->text, "123456");
  EXPECT_TRUE(takeHaptics().empty());
  EXPECT_TRUE(takeCalls().empty());
}

TEST_F(OtpFieldTest, DeletingFromAFullFieldEmptiesTheLastSlotWithoutAnimation) {
  auto f = built();
  f->animationType = VadadOTPAnimationTypes::flipFromRight;
  f->insertText("123456");
  takeCalls();
  ui::AnimationLog::reset();
  // Deleting from a full field reports unverified, and no transition is recorded even with
  // flipFromRight set.
  ASSERT_TRUE(f->deleteBackward());
  EXPECT_EQ(takeCalls(), std::vector<std::string>{"unverified"});
  EXPECT_FALSE(f->isFieldVerified);
  EXPECT_EQ(f->digitsLabels()[5]->text, "");
  EXPECT_EQ(f->digitsLabels()[5]->backgroundColor, f->emptySlotBackgroundColor);
  EXPECT_TRUE(ui::AnimationLog::recorded().empty());
}

TEST_F(OtpFieldTest, AutofilledCodeFillsAllSlotsInOneChange) {
  auto f = built();
  f->animationType = VadadOTPAnimationTypes::flipFromRight;
  // Autofill inserts all six digits at range {0, 0} in one change.
  ASSERT_TRUE(f->replaceCharacters({0, 0}, "123456"));
  EXPECT_EQ(takeCalls(), (std::vector<std::string>{"last:123456", "verified"}));
  const auto& recorded = ui::AnimationLog::recorded();
  ASSERT_EQ(recorded.size(), 1u);
  EXPECT_EQ(recorded[0].kind, ui::RecordedAnimation::Kind::transition);
  // Only the slot that received the final character animates: one flip transition of 0.3 s.
  EXPECT_EQ(recorded[0].view.lock(), f->digitsLabels()[5]);
  EXPECT_EQ(recorded[0].options, ui::transitionFlipFromRight);
  EXPECT_EQ(recorded[0].duration, 0.3);
}

// A change that fits is taken whole; one that would leave more characters than slots is refused whole,
// with the error haptic: the text, the slots and the delegate stay as they were.
TEST_F(OtpFieldTest, PastesAndAutofillAreTakenWholeOrRefusedWhole) {
  struct Case {
    std::string before;
    std::string pasted;
    bool fits;
  };
  // Each paste goes at the end of before, and it fits when the result has at most six characters.
  // For example, 2 + 4 = 6 fits and 2 + 5 = 7 does not. The six Arabic-Indic digits are twelve
  // UTF-8 bytes but still count as six.
  const std::vector<Case> cases = {
      {"12", "1234", true},   {"12", "12345", false}, {"", "1234567890", false},
      {"", "١٢٣٤٥٦", true},   {"", "١٢٣٤٥٦٧", false},  // counted in characters, not bytes
      {"123", "ab", true},                             // no character class is enforced
      {"12345", "12", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before + " + " + c.pasted);
    auto f = built();
    f->text = c.before;
    // Sends editingChanged so the slots redraw from the preset text, as a real edit would.
    f->sendActions(ui::editingChanged);
    const auto slotsBefore = slotTexts(*f);
    takeCalls();
    takeHaptics();
    // The location is the UTF-16 length of the text, so the paste lands at the end even for
    // non-ASCII text.
    EXPECT_EQ(f->replaceCharacters({ui::utf16Length(f->text), 0}, c.pasted), c.fits);
    const auto haptics = takeHaptics();
    const auto calls = takeCalls();
    if (!c.fits) {
      EXPECT_EQ(f->text, c.before);
      EXPECT_EQ(slotTexts(*f), slotsBefore);
      EXPECT_EQ(haptics, std::vector<HapticEvent>{kError});
      EXPECT_TRUE(calls.empty());
      continue;
    }
    const std::string after = c.before + c.pasted;
    EXPECT_EQ(f->text, after);
    ASSERT_FALSE(haptics.empty());
    EXPECT_NE(haptics.front(), kError);
    // Full means exactly six UTF-16 units; each digit used here is one unit, so this matches the
    // character count.
    const bool full = ui::utf16Length(after) == 6;
    const std::vector<std::string> expected =
        full ? std::vector<std::string>{"last:" + after, "verified"} : std::vector<std::string>{"unverified"};
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(f->isFieldVerified, full);
  }
  // A paste into a full field is refused outright.
  auto full = built();
  full->insertText("123456");
  takeCalls();
  // Range {6, 0} is the end of the six digits; any insert there would make more than six.
  EXPECT_FALSE(full->replaceCharacters({6, 0}, "99"));
  EXPECT_EQ(full->text, "123456");
  EXPECT_TRUE(takeCalls().empty());
}

TEST_F(OtpFieldTest, TextLongerThanTheSlotsSetInCodeKeepsTheSlotsAndOnlyBuzzes) {
  auto f = built(4);
  f->insertText("12");
  takeCalls();
  takeHaptics();
  f->text = "123456";
  f->sendActions(ui::editingChanged);
  // With four slots, six characters set in code are refused with only the error haptic. The slots
  // keep "12" and the delegate hears nothing.
  EXPECT_EQ(takeHaptics(), std::vector<HapticEvent>{kError});
  EXPECT_EQ(slotTexts(*f), (std::vector<std::string>{"1", "2", "", ""}));
  EXPECT_TRUE(takeCalls().empty());
}

TEST_F(OtpFieldTest, ClearAllSlotDigitsRedrawsEmptyAndReportsUnverified) {
  auto f = built();
  f->insertText("123456");
  takeCalls();
  f->clearAllSlotDigits();
  EXPECT_EQ(slotTexts(*f), std::vector<std::string>(6, ""));
  // Clearing always reports unverified, even on an already empty field, as the next call shows.
  EXPECT_EQ(takeCalls(), std::vector<std::string>{"unverified"});
  f->clearAllSlotDigits();  // also on an empty field
  EXPECT_EQ(takeCalls(), std::vector<std::string>{"unverified"});
}

TEST_F(OtpFieldTest, TapFocusesAndEditingStatusFollowsTheResponder) {
  auto f = built(6, false);
  std::vector<OTPEditingStatus> statuses;
  f->editingStatus = [&](OTPEditingStatus s) { statuses.push_back(s); };
  ASSERT_TRUE(f->tapRecognizer()->simulateTap());
  EXPECT_TRUE(f->isFirstResponder());
  f->resignFirstResponder();
  // The tap produces Begain and the resign produces Ended, one each and in that order.
  EXPECT_EQ(statuses, (std::vector<OTPEditingStatus>{OTPEditingStatus::Begain, OTPEditingStatus::Ended}));
}

TEST_F(OtpFieldTest, ShakeAnimatesOnlyTheSlotThatReceivedTheDigit) {
  auto f = built();
  f->animationType = VadadOTPAnimationTypes::shake;
  f->insertText("12");
  for (std::size_t i = 0; i < 6; ++i) {
    // Only slot 1, which received the second digit, carries a shake.
    EXPECT_EQ(f->digitsLabels()[i]->layer().animation("shake") != nullptr, i == 1) << i;
  }
  const auto* shake = std::get_if<ui::CAKeyframeAnimation>(f->digitsLabels()[1]->layer().animation("shake"));
  ASSERT_NE(shake, nullptr);
  EXPECT_EQ(shake->keyPath, "transform.translation.x");
  // The shake moves 2 points each way, twice, autoreversed, with 0.05 s per pass.
  EXPECT_EQ(shake->values, (std::vector<double>{2, -2}));
  EXPECT_EQ(shake->repeatCount, 2);
  EXPECT_TRUE(shake->autoreverses);
  EXPECT_DOUBLE_EQ(shake->duration, 0.05);
  f->digitsLabels()[1]->layer().removeAllAnimations();
  // Deleting back to one digit must not shake slot 0, the slot now holding the last digit.
  f->deleteBackward();
  EXPECT_EQ(f->digitsLabels()[0]->layer().animation("shake"), nullptr);
}

TEST_F(OtpFieldTest, ExpandHidesTheOtherSlotsThenShowsThemAll) {
  auto f = built();
  f->animationType = VadadOTPAnimationTypes::expand;
  f->insertText("123");
  // Expand hides every slot except index 2, the one that received the third digit.
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(f->digitsLabels()[i]->isHidden(), i != 2) << i;
  // After 0.3 s every slot shows again.
  advance(0.3);
  for (const auto& slot : f->digitsLabels()) EXPECT_FALSE(slot->isHidden());
}

TEST_F(OtpFieldTest, LastDigitPulseScalesEverySlotAndSparesAReleasedField) {
  auto f = built(3);
  f->isAnimationEnabledOnLastDigit = true;
  f->insertText("123");
  // The pulse waits for the run loop, so right after the last digit no transform has changed yet.
  const auto slots = f->digitsLabels();
  for (const auto& slot : slots) EXPECT_EQ(slot->transform, ui::CGAffineTransform::identity());
  pump();
  // Each slot scales to 0.7 first, to 1.2 after 0.1 s more, and back to identity after another 0.1
  // s.
  for (const auto& slot : slots) EXPECT_EQ(slot->transform, ui::CGAffineTransform::scale(0.7, 0.7));
  advance(0.1);
  for (const auto& slot : slots) EXPECT_EQ(slot->transform, ui::CGAffineTransform::scale(1.2, 1.2));
  advance(0.1);
  for (const auto& slot : slots) EXPECT_EQ(slot->transform, ui::CGAffineTransform::identity());

  auto other = built(2);
  other->isAnimationEnabledOnLastDigit = true;
  other->insertText("12");
  // The slot pointers are kept so the slots can be checked after their field is released.
  const auto kept = other->digitsLabels();
  other->removeFromSuperview();
  other.reset();
  // The pulse was queued before release; when it runs it must find the field gone and leave its
  // slots unscaled.
  pump();
  for (const auto& slot : kept) EXPECT_EQ(slot->transform, ui::CGAffineTransform::identity());
}

TEST_F(OtpFieldTest, ARotatingSlotWhoseFieldIsGoneIsLeftAlone) {
  auto f = built();
  f->animationType = VadadOTPAnimationTypes::rotate;
  f->insertText("1");
  // Rotate starts at half scale and turns to pi after 0.1 s; the next step is still pending when
  // the field is released.
  EXPECT_EQ(f->digitsLabels()[0]->transform, ui::CGAffineTransform::scale(0.5, 0.5));
  advance(0.1);
  EXPECT_EQ(f->digitsLabels()[0]->transform, ui::CGAffineTransform::rotation(3.141592653589793));
  f->removeFromSuperview();
  f.reset();
  advance(0.2);  // the pending completion finds nothing to animate
  SUCCEED();
}

TEST_F(OtpFieldTest, ReleasedDelegateIsNotCalled) {
  auto f = built();
  // With the delegate released, a full code still sets isFieldVerified, and no call reaches the
  // freed delegate.
  delegate.reset();
  EXPECT_TRUE(f->insertText("123456"));
  EXPECT_TRUE(f->isFieldVerified);
}

TEST_F(OtpFieldTest, MakeOtpFieldAppliesTheHouseStyle) {
  // makeOtpField returns a field that is already built, with six slots.
  auto f = makeOtpField();
  f->otpDelegete = delegate;
  ASSERT_TRUE(f->isConfigured());
  const auto primary = primaryColor();
  EXPECT_EQ(f->digitsLabels().size(), 6u);
  EXPECT_EQ(f->animationType, VadadOTPAnimationTypes::none);
  EXPECT_EQ(f->filledSlotTextColor, primary);
  EXPECT_EQ(f->filledSlotBorderColor, primary);
  // The empty-slot border is the primary colour at half alpha.
  EXPECT_EQ(f->emptySlotBorderColor, primary.withAlphaComponent(0.5));
  EXPECT_EQ(f->filledSlotBorderWidth, 3);
  EXPECT_EQ(f->slotFontType, internal::regularFontOfSize(20));
  EXPECT_EQ(f->slotPlaceHolderFontType, ui::UIFont::boldSystemFont(20));
  EXPECT_FALSE(f->isBorderEnabled);
  EXPECT_TRUE(f->isVibrateEnabled);
  ASSERT_EQ(f->underLineViews().size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) {
    const auto& slot = f->digitsLabels()[i];
    const auto& underline = f->underLineViews()[i];
    EXPECT_EQ(slot->layer().cornerRadius, 8);
    EXPECT_EQ(slot->backgroundColor, ui::UIColor::clear());
    EXPECT_EQ(underline->superview(), f);
    EXPECT_EQ(underline->tag, slot->tag);
    EXPECT_EQ(underline->backgroundColor, primary);
    ASSERT_EQ(underline->constraints().size(), 4u);
    for (const auto& c : underline->constraints()) {
      // Each underline has exactly four constraints: centred on its slot, 5 above the slot's
      // bottom, 0.7 of its width and 4 high. Any other attribute fails the test.
      switch (c->firstAttribute()) {
        case ui::NSLayoutAttribute::centerX:
          EXPECT_EQ(c->secondItem(), slot);
          break;
        case ui::NSLayoutAttribute::bottom:
          EXPECT_EQ(c->secondItem(), slot);
          EXPECT_EQ(c->constant(), -5);
          break;
        case ui::NSLayoutAttribute::width:
          EXPECT_EQ(c->secondItem(), slot);
          EXPECT_DOUBLE_EQ(c->multiplier(), 0.7);
          break;
        case ui::NSLayoutAttribute::height:
          EXPECT_EQ(c->constant(), 4);
          break;
        default:
          ADD_FAILURE() << "unexpected constraint";
      }
    }
  }
  // Borders stay off, so the border settings never show.
  window_->addSubview(f);
  window_->makeKeyAndVisible();
  ASSERT_TRUE(f->tapRecognizer()->simulateTap());
  f->insertText("4");
  EXPECT_EQ(f->digitsLabels()[0]->layer().borderWidth, 0);
  // A filled slot takes the primary colour for its text, and its background stays clear.
  EXPECT_EQ(f->digitsLabels()[0]->textColor, primary);
  EXPECT_EQ(f->digitsLabels()[0]->backgroundColor, ui::UIColor::clear());
  // "4" plus these five characters makes six, so the field fills and the last call is verified.
  f->insertText("56789");
  EXPECT_EQ(takeCalls().back(), "verified");
}

}  // namespace
}  // namespace talvex
