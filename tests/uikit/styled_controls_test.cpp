// The styled button, panel and label: their looks per attribute, entrance and press, and the
// nib-only classes' traps.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TalvexFramework/core/localization/localization_enum.h"
#include "TalvexFramework/core/localization/talvex_localizations.h"
#include "TalvexFramework/uikit/controls/custom_button.h"
#include "TalvexFramework/uikit/controls/custom_ui_view.h"
#include "TalvexFramework/uikit/controls/talvex_buttons.h"
#include "TalvexFramework/uikit/controls/talvex_ui_label.h"
#include "platform/ui/animation.h"
#include "platform/ui/nib.h"
#include "tests/uikit/theme_session.h"
#include "tests/uikit/uikit_test_support.h"

namespace talvex {
namespace {

using namespace platform::ui;
using Kind = RecordedAnimation::Kind;

// A button that records every frame it is given, to see where an entrance starts.
class FrameLoggingButton : public CustomButton {
 public:
  using CustomButton::CustomButton;
  // Records each frame in call order before handing it on, so frames also holds any frame set
  // while the button is being constructed.
  void setFrame(CGRect frame) override {
    frames.push_back(frame);
    CustomButton::setFrame(frame);
  }
  // Every frame passed to setFrame, oldest first; tests clear it after construction so only the
  // display pass's frames remain.
  std::vector<CGRect> frames;
};

// Builds one view from an archive, as a nib would.
template <class View, class... Args>
std::shared_ptr<View> fromNib(Args... args) {
  // Stays null if the loader never calls the builder, so callers check the result before use.
  std::shared_ptr<View> built;
  // The builder captures built and args by reference, which works only because loadNibNamed runs
  // it before fromNib returns; the view is made from the archive's coder plus any extra
  // constructor arguments, as with the label's nib font.
  UINib::registerNib("StyledControlsTestNib", nullptr, [&](UIResponder*, const NSCoder& coder) {
    built = std::make_shared<View>(coder, args...);
    return std::vector<std::shared_ptr<UIView>>{built};
  });
  loadNibNamed("StyledControlsTestNib", nullptr, nullptr);
  return built;
}

class StyledControlsTest : public platform::ui::testing::UIKitTest {
 protected:
  // Each test starts with an empty animation log and with host_ already on screen, so display only
  // has to add a subview and pump.
  StyledControlsTest() {
    AnimationLog::reset();
    show(host_);
  }
  // Puts `view` on screen and runs the display pass.
  void display(const std::shared_ptr<UIView>& view) {
    // Adding to the shown host's view and pumping runs layout and drawing, where the styled views
    // apply most of their looks.
    host_->view()->addSubview(view);
    pump();
  }

  // Declared before host_, so the default English session without a custom font exists before any
  // view is made and is cleared only after host_ is destroyed.
  testing::ThemeSession session_;
  std::shared_ptr<UIViewController> host_ = std::make_shared<UIViewController>();
};

TEST_F(StyledControlsTest, AnimateFromSelectsTheDirectionAndFallsBackToLeft) {
  struct Case {
    int written;
    CustomButton::FromDirection direction;
  };
  // 0 to 3 pick Top, Right, Bottom and Left; any other number, here 7 and -1, falls back to Left.
  const Case cases[] = {{0, CustomButton::FromDirection::Top},    {1, CustomButton::FromDirection::Right},
                        {2, CustomButton::FromDirection::Bottom}, {3, CustomButton::FromDirection::Left},
                        {7, CustomButton::FromDirection::Left},   {-1, CustomButton::FromDirection::Left}};
  for (const auto& c : cases) {
    CustomButton button;
    // Writes 2 first so a fallback to Left is seen replacing Bottom, not a default left over from
    // construction.
    button.setAnimateFrom(2);
    button.setAnimateFrom(c.written);
    EXPECT_EQ(button.direction, c.direction) << c.written;
    // The getter reports the chosen direction's underlying value rather than the number written,
    // so 7 and -1 read back as Left's value.
    EXPECT_EQ(button.animateFrom(), static_cast<int>(c.direction)) << c.written;
  }
}

TEST_F(StyledControlsTest, LayerAttributesApplyAtOnce) {
  struct Case {
    CGFloat radius;
    bool masks;
  };
  // Any positive radius masks to bounds, even 0.5; only 0 leaves masking off.
  for (const auto& c : {Case{0, false}, Case{8, true}, Case{0.5, true}}) {
    CustomButton button;
    button.setCornerRadius(c.radius);
    EXPECT_EQ(button.layer().cornerRadius, c.radius);
    EXPECT_EQ(button.layer().masksToBounds, c.masks) << c.radius;
  }
  CustomButton button;
  button.setBorderWidth(2);
  button.setBorderColor(UIColor::gray());
  EXPECT_EQ(button.layer().borderWidth, 2);
  EXPECT_EQ(button.layer().borderColor, UIColor::gray());

  // Outside a scroll view the image still darkens when highlighted; inside one, the touch glow and
  // both image adjustments are all turned off.
  button.setInsideScroll(false);
  EXPECT_TRUE(button.adjustsImageWhenHighlighted);
  button.setInsideScroll(true);
  EXPECT_FALSE(button.showsTouchWhenHighlighted);
  EXPECT_FALSE(button.adjustsImageWhenHighlighted);
  EXPECT_FALSE(button.adjustsImageWhenDisabled);
}

TEST_F(StyledControlsTest, DrawingShowsTheTitleThroughTheTextTable) {
  struct Case {
    std::optional<std::string> title;
    std::string shown;
  };
  // A key is shown translated, a text that is no key unchanged, and a missing title reads back as
  // an empty string.
  const Case cases[] = {{"continue", "Continue"}, {"not a key", "not a key"}, {std::nullopt, ""}};
  for (const auto& c : cases) {
    auto button = std::make_shared<CustomButton>();
    button->setTitle(c.title, UIControlState::normal);
    // The title is looked up when the button is drawn, so it is checked after display.
    display(button);
    EXPECT_EQ(button->title(UIControlState::normal), c.shown);
  }
  // Replaces session_'s English session with Arabic and no custom font; session_ still clears it
  // when the test ends.
  testing::ThemeSession::start(LocalizationEnum::ar, std::nullopt);
  auto button = std::make_shared<CustomButton>();
  button->setTitle("continue", UIControlState::normal);
  display(button);
  // The Arabic table's text for the key continue.
  EXPECT_EQ(button->title(UIControlState::normal), "استمرار");
}

TEST_F(StyledControlsTest, DrawingClipsRoundsOffsetsAndPaintsThePressedBackground) {
  auto button = std::make_shared<CustomButton>(CGRect{{0, 0}, {120, 44}});
  // With completeCircle the radius is half the height, 44 / 2 = 22, which also turns on clipping
  // and masking.
  button->completeCircle = true;
  // The offsets are added to the insets: left 1 + 6 = 7 and top 1 + (-2) = -1, while bottom 3 and
  // right 4 stay as set.
  button->horizontalOffset = 6;
  button->verticalOffset = -2;
  button->titleEdgeInsets = {.top = 1, .left = 1, .bottom = 3, .right = 4};
  button->setTintColor(UIColor{1, 0, 0, 1});
  display(button);

  EXPECT_TRUE(button->clipsToBounds);
  EXPECT_EQ(button->layer().cornerRadius, 22);
  EXPECT_TRUE(button->layer().masksToBounds);
  EXPECT_EQ(button->titleEdgeInsets, (UIEdgeInsets{.top = -1, .left = 7, .bottom = 3, .right = 4}));
  // The highlighted background is a 1x1 image of the tint colour, here red, giving the RGBA bytes
  // 255, 0, 0, 255; the normal state gets no image.
  auto pressed = button->backgroundImage(UIControlState::highlighted);
  ASSERT_NE(pressed, nullptr);
  EXPECT_EQ(pressed->size(), (CGSize{1, 1}));
  EXPECT_EQ(pressed->pixels(), (std::vector<std::uint8_t>{255, 0, 0, 255}));
  EXPECT_EQ(button->backgroundImage(UIControlState::normal), nullptr);

  button->setNeedsDisplay();
  pump();
  EXPECT_EQ(button->titleEdgeInsets.left, 7);  // the offsets move the title once
}

TEST_F(StyledControlsTest, TitleFontIsTheScreensFontElseTheRegularFamily) {
  auto button = std::make_shared<CustomButton>();
  // A font set on the button wins over the session's family.
  button->customFont = UIFont::systemFont(8);
  display(button);
  EXPECT_EQ(button->titleLabel()->font, UIFont::systemFont(8));

  // Registering the name makes the family count as installed.
  UIFont::registerFontName("StyledTestFamily");
  struct Case {
    std::string family;
    UIFont shown;
  };
  // An installed session family is used at size 20; one that is not installed falls back to the
  // system font at 17.
  const Case cases[] = {{"StyledTestFamily", {"StyledTestFamily", 20}}, {"NotInstalled", UIFont::systemFont(17)}};
  for (const auto& c : cases) {
    // Each case replaces the session, and a new button is made after it so it reads that session's
    // family.
    testing::ThemeSession::start(LocalizationEnum::en, c.family);
    auto plain = std::make_shared<CustomButton>();
    display(plain);
    EXPECT_EQ(plain->titleLabel()->font, c.shown) << c.family;
  }
}

TEST_F(StyledControlsTest, SlideInFromTheBottomStartsBelowAndSpringsBack) {
  const CGRect place{{20, 300}, {200, 50}};
  // Runs every direction, 0 to 3, with a fresh animation log each time.
  for (int from : {0, 1, 2, 3}) {
    AnimationLog::reset();
    auto button = std::make_shared<FrameLoggingButton>(place);
    button->animate = true;
    button->animateDelay = 0.5;
    button->setAnimateFrom(from);
    // Drops the frame set by the constructor, so only frames from the display pass are compared.
    button->frames.clear();
    display(button);

    const bool bottom = from == 2;
    std::vector<CGRect> expected;
    // Only Bottom moves the button first, 200 points below its place (y 300 becomes 500), before
    // the spring returns it; other directions only set the final frame.
    if (bottom) expected.push_back({{20, 500}, {200, 50}});
    expected.push_back(place);
    EXPECT_EQ(button->frames, expected) << from;
    // Each direction records exactly one spring: 0.3 s, the button's 0.5 s delay, damping 0.5, no
    // initial velocity, and touches still allowed.
    ASSERT_EQ(AnimationLog::recorded().size(), 1u);
    const auto& spring = AnimationLog::recorded()[0];
    EXPECT_EQ(spring.kind, Kind::spring);
    EXPECT_EQ(spring.duration, 0.3);
    EXPECT_EQ(spring.delay, 0.5);
    EXPECT_EQ(spring.springDamping, 0.5);
    EXPECT_EQ(spring.initialSpringVelocity, 0);
    EXPECT_EQ(spring.options, allowUserInteraction);
  }
}

TEST_F(StyledControlsTest, PopInGrowsFromATenthToFullSize) {
  auto button = std::make_shared<CustomButton>(CGRect{{0, 0}, {100, 40}});
  button->popIn = true;
  button->popInDelay = 0.4;
  display(button);
  // After the pass the transform is back to identity, the full size the spring ends at.
  EXPECT_EQ(button->transform, CGAffineTransform::identity());
  // One spring of 0.8 s after the button's 0.4 s delay, with damping 0.5.
  ASSERT_EQ(AnimationLog::recorded().size(), 1u);
  const auto& spring = AnimationLog::recorded()[0];
  EXPECT_EQ(spring.kind, Kind::spring);
  EXPECT_EQ(spring.duration, 0.8);
  EXPECT_EQ(spring.delay, 0.4);
  EXPECT_EQ(spring.springDamping, 0.5);
  EXPECT_EQ(spring.options, allowUserInteraction);
}

TEST_F(StyledControlsTest, APressDimsToFourTenthsAndReturnsToTheAlphaBefore) {
  auto button = std::make_shared<CustomButton>(CGRect{{0, 0}, {100, 40}});
  display(button);
  // Drops any animations from the display pass so only the press's are counted.
  AnimationLog::reset();
  // Set after display so the press remembers 0.5 rather than the initial alpha.
  button->alpha = 0.5;
  // Starting a press stores the current 0.5 in alphaBefore and dims to 0.4 with a 0.2 s animation.
  EXPECT_TRUE(button->beginTracking({}, nullptr));
  EXPECT_EQ(button->alpha, 0.4);
  EXPECT_EQ(button->alphaBefore, 0.5);
  // Ending it restores alphaBefore with a 0.35 s animation.
  button->endTracking(nullptr, nullptr);
  EXPECT_EQ(button->alpha, 0.5);
  ASSERT_EQ(AnimationLog::recorded().size(), 2u);
  EXPECT_EQ(AnimationLog::recorded()[0].duration, 0.2);
  EXPECT_EQ(AnimationLog::recorded()[1].duration, 0.35);
  for (const auto& a : AnimationLog::recorded()) EXPECT_EQ(a.options, allowUserInteraction);

  int taps = 0;
  button->addAction([&](UIControl&) { ++taps; }, touchUpInside);
  // A tap runs a whole press again, so two more animations make four, the action fires once and
  // alpha ends at 0.5.
  EXPECT_TRUE(button->tap());
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(button->alpha, 0.5);
  EXPECT_EQ(AnimationLog::recorded().size(), 4u);
}

TEST_F(StyledControlsTest, ButtonShadowIsBuiltOnceBehindTheButton) {
  auto sibling = std::make_shared<UIView>();
  // A sibling added first shows where the shadow is inserted among the host's subviews.
  host_->view()->addSubview(sibling);
  auto button = std::make_shared<CustomButton>(CGRect{{10, 20}, {100, 40}});
  button->shadowOpacity = 0.25;
  button->shadowColor = UIColor::black();
  button->shadowRadius = 4;
  button->shadowOffset = {0, 2};
  button->setCornerRadius(6);
  display(button);

  // The shadow is a separate view with the button's frame, a clear background and no clipping,
  // which carries the shadow on its layer.
  auto shadow = button->shadowView();
  ASSERT_NE(shadow, nullptr);
  EXPECT_EQ(shadow->frame(), button->frame());
  EXPECT_EQ(shadow->backgroundColor, UIColor::clear());
  EXPECT_FALSE(shadow->clipsToBounds);
  const auto& layer = shadow->layer();
  EXPECT_EQ(layer.shadowColor, UIColor::black());
  EXPECT_EQ(layer.shadowOpacity, 0.25f);
  EXPECT_EQ(layer.shadowRadius, 4);
  EXPECT_EQ(layer.shadowOffset, (CGSize{0, 2}));
  // The path is in the shadow view's own coordinates, so it starts at 0,0 although the button sits
  // at 10,20, and uses the button's corner radius 6.
  EXPECT_EQ(layer.shadowPath, UIBezierPath::roundedRect({{0, 0}, {100, 40}}, 6));
  const auto& siblings = host_->view()->subviews();
  // The shadow goes directly below the button, after the sibling that was already there.
  ASSERT_EQ(siblings.size(), 3u);
  EXPECT_EQ(siblings[0], sibling);
  EXPECT_EQ(siblings[1], shadow);
  EXPECT_EQ(siblings[2], button);

  // A later draw reuses the same shadow view and adds no further subview.
  button->setNeedsDisplay();
  pump();
  EXPECT_EQ(button->shadowView(), shadow);
  EXPECT_EQ(host_->view()->subviews().size(), 3u);

  auto circle = std::make_shared<CustomButton>(CGRect{{0, 0}, {100, 40}});
  circle->shadowOpacity = 1;
  circle->completeCircle = true;
  display(circle);
  // With completeCircle the path radius is half the height, 40 / 2 = 20, though no corner radius
  // was set.
  EXPECT_EQ(circle->shadowView()->layer().shadowPath, UIBezierPath::roundedRect({{0, 0}, {100, 40}}, 20));
}

TEST_F(StyledControlsTest, PanelAttributesAndShadow) {
  CustomUIView panel(CGRect{{0, 0}, {80, 30}});
  // A radius of 0 leaves clipping off.
  panel.setCornerRadius(0);
  EXPECT_FALSE(panel.clipsToBounds);
  EXPECT_EQ(panel.cornerRadius(), 0);
  // A negative radius is stored as 0.
  panel.setCornerRadius(-3);
  EXPECT_EQ(panel.layer().cornerRadius, 0);
  // A positive radius turns clipping on.
  panel.setCornerRadius(5);
  EXPECT_EQ(panel.layer().cornerRadius, 5);
  EXPECT_TRUE(panel.clipsToBounds);
  panel.setPerfectCircle(false);
  EXPECT_EQ(panel.layer().cornerRadius, 5);
  // A perfect circle replaces the set radius with half the height, 30 / 2 = 15; false kept 5.
  panel.setPerfectCircle(true);
  EXPECT_EQ(panel.layer().cornerRadius, 15);
  panel.setBorderWidth(1.5);
  panel.setBorderColor(UIColor::white());
  EXPECT_EQ(panel.layer().borderWidth, 1.5);
  EXPECT_EQ(panel.layer().borderColor, UIColor::white());

  auto flat = std::make_shared<CustomUIView>(CGRect{{0, 0}, {80, 30}});
  display(flat);
  // A panel with no shadow values set gets no shadow view.
  EXPECT_EQ(flat->shadowView(), nullptr);

  // Setting the radius builds the shadow at once, from the values set before it.
  auto raised = std::make_shared<CustomUIView>(CGRect{{5, 5}, {80, 30}});
  // The panel is put into the host first, so the shadow view has a superview to go into.
  host_->view()->addSubview(raised);
  // The opacity is set before the radius because setting the radius is what builds the shadow from
  // the values already set.
  raised->shadowOpacity = 0.5;
  raised->setCornerRadius(4);
  raised->setShadowRadius(3);
  // By now the shadow view carries the radius 3 and a path of the panel's local bounds with corner
  // radius 4, inside the host's view.
  auto first = raised->shadowView();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->layer().shadowRadius, 3);
  EXPECT_EQ(first->layer().shadowPath, UIBezierPath::roundedRect({{0, 0}, {80, 30}}, 4));
  EXPECT_EQ(first->superview(), host_->view());
  // Changing the shadow radius builds a new shadow view in place of the old one.
  raised->setShadowRadius(6);
  auto second = raised->shadowView();
  EXPECT_NE(second, first);
  EXPECT_EQ(first->superview(), nullptr);  // replaced, not doubled
  // The display pass keeps the second shadow rather than building another.
  pump();
  EXPECT_EQ(raised->shadowView(), second);

  // Drawing rounds a circle at the height it has then.
  auto dot = std::make_shared<CustomUIView>(CGRect{{0, 0}, {10, 10}});
  dot->setPerfectCircle(true);
  // Grows the dot after the circle flag was set while it was 10 points high.
  dot->setFrame({{0, 0}, {24, 24}});
  display(dot);
  // Half of 24, not half of the earlier 10.
  EXPECT_EQ(dot->layer().cornerRadius, 12);
}

TEST_F(StyledControlsTest, NibButtonsTakeThePrimaryColour) {
  // Built from an archive with no extra arguments; the filled button takes the primary colour as
  // background and the plain one as tint.
  auto filled = fromNib<TalvexCustomButton>();
  ASSERT_NE(filled, nullptr);
  EXPECT_EQ(filled->backgroundColor, testing::kThemePrimary);
  auto plain = fromNib<TalvexWhiteButton>();
  EXPECT_EQ(plain->tintColor(), testing::kThemePrimary);
}

TEST_F(StyledControlsTest, NibLabelTakesTheTextColourAndTheFamilyAtTheNibSize) {
  UIFont::registerFontName("LabelTestFamily");
  testing::ThemeSession::start(LocalizationEnum::en, "LabelTestFamily");
  // The system font at 15 stands for the font stored in the nib; the label keeps that size and
  // takes the installed session family.
  auto label = fromNib<TalvexUILabel>(UIFont::systemFont(15));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->textColor, testing::kThemeText);
  EXPECT_EQ(label->font, (UIFont{"LabelTestFamily", 15}));
  testing::ThemeSession::start(LocalizationEnum::en, "NotInstalled");
  // With a family that is not installed the label keeps the nib font as it is.
  EXPECT_EQ(fromNib<TalvexUILabel>(UIFont::systemFont(13))->font, UIFont::systemFont(13));
}

using StyledControlsDeathTest = StyledControlsTest;

TEST_F(StyledControlsDeathTest, NibOnlyClassesStopWhenBuiltInCode) {
  // The pattern is a regular expression, so the parentheses are escaped; each constructor from a
  // frame ends the process with this message.
  EXPECT_DEATH(TalvexCustomButton(CGRect{}), "init\\(frame:\\) has not been implemented");
  EXPECT_DEATH(TalvexWhiteButton(CGRect{}), "init\\(frame:\\) has not been implemented");
  EXPECT_DEATH(TalvexUILabel(CGRect{}), "init\\(frame:\\) has not been implemented");
}

}  // namespace
}  // namespace talvex
