// The declarative toolkit: layout of stacks, spacers, padding and frames in both directions, the
// paged tab view and its selection, and the hosting controller's queries.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dispatch_test_support.h"
#include "platform/ui/declarative/hosting_controller.h"
#include "platform/ui/declarative/layout.h"
#include "platform/ui/declarative/queries.h"
#include "platform/ui/view_description.h"
#include "platform/ui/window.h"

namespace platform::ui::declarative {
namespace {

// Most tests lay out in this space, 400 wide and 800 tall, so its centre is at x 200, y 400.
constexpr CGSize kSpace{400, 800};

// A view whose body is built by the test.
class TestView final : public View {
 public:
  explicit TestView(std::function<Node()> build) : build_(std::move(build)) {}
  // build_ is called on every call to body, so state the closure captures, such as a State, is
  // read again on each rebuild.
  Node body() const override { return build_(); }

 private:
  std::function<Node()> build_;
};

// Each page is a Text tagged with its index and identified as "text<i>", so the selection value
// picks out the page with that tag.
Node pagerOf(const State<int>& selection, int pages, PageIndexDisplayMode dots = PageIndexDisplayMode::automatic) {
  std::vector<Node> content;
  for (int i = 0; i < pages; ++i) {
    content.push_back(Text("page " + std::to_string(i)).accessibilityIdentifier("text" + std::to_string(i)).tag(i));
  }
  return TabView(selection.binding(), std::move(content)).tabViewStyle({dots});
}

// The bottom-corner button layer of the tutorial: a spacer above a row with the button on one side.
Node cornerButton(bool leading, LayoutDirection direction) {
  // The paddings put 60 points on the leading or trailing side and 30 below the button. The
  // VStack's spacer pushes the row to the bottom, and the HStack's spacer pushes the button to its
  // side.
  auto button = Button("Go", [] {})
                    .accessibilityIdentifier("go")
                    .padding(leading ? Edge::leading : Edge::trailing, 60)
                    .padding(Edge::bottom, 30);
  auto row = leading ? HStack({std::move(button), Spacer()}) : HStack({Spacer(), std::move(button)});
  return VStack({Spacer(), std::move(row)}).layoutDirectionEnvironment(direction);
}

TEST(DeclarativeLayout, CornerButtonSitsOnTheSideItsDirectionGives) {
  struct Case {
    bool leading;
    LayoutDirection direction;
    bool onLeft;
  };
  // Leading resolves to the left under left-to-right and to the right under right-to-left, so
  // onLeft is true exactly when the side and the direction agree. The button's outer edge then
  // sits 60 from that side, and its bottom sits 30 above the bottom of the space.
  for (const auto& c :
       {Case{true, LayoutDirection::leftToRight, true}, Case{true, LayoutDirection::rightToLeft, false},
        Case{false, LayoutDirection::leftToRight, false}, Case{false, LayoutDirection::rightToLeft, true}}) {
    const auto tree = layout(cornerButton(c.leading, c.direction), kSpace);
    const auto* button = findShown(tree, "go");
    ASSERT_NE(button, nullptr);
    SCOPED_TRACE(::testing::Message() << "leading " << c.leading << " rtl "
                                      << (c.direction == LayoutDirection::rightToLeft));
    if (c.onLeft) {
      EXPECT_DOUBLE_EQ(button->rect.minX(), 60);
    } else {
      EXPECT_DOUBLE_EQ(button->rect.maxX(), kSpace.width - 60);
    }
    EXPECT_DOUBLE_EQ(button->rect.maxY(), kSpace.height - 30);
    // The direction from the environment is also recorded on the laid-out node.
    EXPECT_EQ(button->layoutDirection, c.direction);
  }
}

TEST(DeclarativeLayout, StacksCentreTheirContentWithTheirSpacing) {
  // The stack's second argument, 40, is the spacing placed between its children.
  auto stack = VStack({Text("ab").font({"NoSuchFont", 10}).accessibilityIdentifier("a"),
                       Text("abcd").font({"NoSuchFont", 10}).accessibilityIdentifier("b")},
                      40);
  const auto tree = layout(stack, kSpace);
  const auto* a = findShown(tree, "a");
  const auto* b = findShown(tree, "b");
  ASSERT_TRUE(a && b);
  // Two lines of 12 points and 40 between them, centred in 800.
  EXPECT_DOUBLE_EQ(a->rect.minY(), (800 - 64) / 2.0);
  // The spacing lies between the first item's bottom and the second item's top, and both are
  // centred horizontally at 200.
  EXPECT_DOUBLE_EQ(b->rect.minY() - a->rect.maxY(), 40);
  EXPECT_DOUBLE_EQ(a->rect.midX(), 200);
  EXPECT_DOUBLE_EQ(b->rect.midX(), 200);
  // An unknown font name falls back to the default font of the same size.
  EXPECT_EQ(a->modifier<Font>()->resolved(), UIFont::systemFont(10));
}

TEST(DeclarativeLayout, FramesClampAndPaddingInsets) {
  const std::string longText(200, 'x');
  // The frame caps the width at 300, and the 16-point padding on each side sits inside it. That
  // leaves the text 300 − 32 = 268, centred at 500 in the 1000-wide space.
  auto text = Text(longText).accessibilityIdentifier("t").padding(Edge::horizontal, 16).frame({.maxWidth = 300});
  const auto tree = layout(text, {1000, 800});
  const auto* node = findShown(tree, "t");
  ASSERT_NE(node, nullptr);
  EXPECT_DOUBLE_EQ(node->rect.width(), 300 - 32);
  EXPECT_DOUBLE_EQ(node->rect.midX(), 500);
  EXPECT_GT(node->rect.height(), 17 * 1.2);  // wrapped over several lines

  constexpr double inf = std::numeric_limits<double>::infinity();
  // Modifiers wrap from the inside out, so the unbounded frame sits inside the paddings and grows
  // only into the room they leave.
  auto grow = VStack({Text("x")})
                  .accessibilityIdentifier("grow")
                  .frame({.minWidth = 0, .maxWidth = inf, .minHeight = 0, .maxHeight = inf})
                  .padding(Edge::horizontal, 20)
                  .padding(Edge::bottom, 100);
  const auto grown = layout(grow, kSpace);
  // The frame takes 360 × 700 inside the insets and centres the stack in it.
  const auto* stack = findShown(grown, "grow");
  // The centre comes from the insets: x = 20 + 360 / 2 = 200 and y = 0 + 700 / 2 = 350.
  EXPECT_DOUBLE_EQ(stack->rect.midX(), 200);
  EXPECT_DOUBLE_EQ(stack->rect.midY(), 350);
}

TEST(DeclarativeLayout, GeometryReaderBuildsItsContentForItsSize) {
  CGSize seen;
  auto reader = GeometryReader([&seen](CGSize size) {
    seen = size;
    return Text("x").accessibilityIdentifier("inside");
  });
  // Vertical padding of 20 takes 40 from the 800 height, so the reader is offered 400 × 760 and
  // its content starts at y 20.
  const auto tree = layout(ZStack({std::move(reader)}).padding(Edge::vertical, 20), kSpace);
  EXPECT_EQ(seen, (CGSize{400, 760}));
  ASSERT_NE(findShown(tree, "inside"), nullptr);
  EXPECT_EQ(findShown(tree, "inside")->rect.origin, (CGPoint{0, 20}));
}

TEST(DeclarativeLayout, PagesLieSideBySideAndOnlyTheSelectedOneIsShown) {
  State<int> selection(1);
  for (auto direction : {LayoutDirection::leftToRight, LayoutDirection::rightToLeft}) {
    // Pages lie one space-width apart with the selected page, 1, centred. Under left-to-right page
    // 0 is centred at 200 − 400 = −200; under right-to-left the order mirrors, so page 0 is
    // centred at 600.
    const auto tree = layout(pagerOf(selection, 3).layoutDirectionEnvironment(direction), kSpace);
    const double sign = direction == LayoutDirection::leftToRight ? 1 : -1;
    for (int i = 0; i < 3; ++i) {
      const auto& page = tree.children[static_cast<std::size_t>(i)];
      EXPECT_DOUBLE_EQ(page.rect.midX(), 200 + sign * (i - 1) * 400) << i;
    }
    // Every page gets a rect, but only the selected page counts as shown.
    EXPECT_EQ(findShown(tree, "text0"), nullptr);
    EXPECT_NE(findShown(tree, "text1"), nullptr);
    EXPECT_EQ(findShown(tree, "text2"), nullptr);
  }
}

TEST(DeclarativeLayout, PageDotsFollowTheDisplayMode) {
  State<int> selection(0);
  struct Case {
    PageIndexDisplayMode mode;
    int pages;
    bool shown;
  };
  for (const auto& c : {Case{PageIndexDisplayMode::automatic, 0, false},
                        Case{PageIndexDisplayMode::automatic, 1, false}, Case{PageIndexDisplayMode::automatic, 2, true},
                        Case{PageIndexDisplayMode::always, 1, true}, Case{PageIndexDisplayMode::never, 3, false}}) {
    // automatic shows dots only for two or more pages, always shows them even for one page, and
    // never hides them even for three.
    EXPECT_EQ(showsPageDots(pagerOf(selection, c.pages, c.mode)), c.shown) << c.pages;
  }
  // With no pages there is nothing to select, so the selected index is -1.
  EXPECT_EQ(selectedPageIndex(pagerOf(selection, 0)), -1);
  selection.set(7);  // no page has that tag: the first is shown
  EXPECT_EQ(selectedPageIndex(pagerOf(selection, 2)), 0);
}

class HostingTest : public platform::testing::ManualClockTest {
 protected:
  // The window is released in the destructor body, so it goes while the base fixture is still
  // alive.
  ~HostingTest() override { window_.reset(); }

  // The controller becomes the root of a visible key window, and pump runs the main queue so work
  // posted when the view is shown, such as appear actions, has run before the test continues.
  std::shared_ptr<UIHostingController> host(std::function<Node()> build) {
    auto controller = std::make_shared<UIHostingController>(std::make_shared<TestView>(std::move(build)));
    window_->setRootViewController(controller);
    window_->makeKeyAndVisible();
    pump();
    return controller;
  }

  std::shared_ptr<UIWindow> window_ = std::make_shared<UIWindow>();
};

TEST_F(HostingTest, SwipesMoveTheSelectionTheWayTheDirectionGoes) {
  for (auto direction : {LayoutDirection::leftToRight, LayoutDirection::rightToLeft}) {
    State<int> selection(0);
    auto controller = host([&] { return pagerOf(selection, 3).layoutDirectionEnvironment(direction); });
    // Under left-to-right a left swipe moves to the next page, and right-to-left reverses this. A
    // swipe past the first or the last page returns false and leaves the page where it was.
    const auto forward = direction == LayoutDirection::leftToRight ? SwipeDirection::left : SwipeDirection::right;
    const auto back = forward == SwipeDirection::left ? SwipeDirection::right : SwipeDirection::left;
    EXPECT_FALSE(controller->swipe(back));
    EXPECT_TRUE(controller->swipe(forward));
    EXPECT_TRUE(controller->swipe(forward));
    EXPECT_FALSE(controller->swipe(forward));
    EXPECT_EQ(controller->visiblePage(), 2);
    // Swiping writes through the binding, so the State follows the visible page.
    EXPECT_EQ(selection.value(), 2);
    EXPECT_TRUE(controller->isShown("text2"));
    EXPECT_TRUE(controller->swipe(back));
    EXPECT_EQ(controller->visiblePage(), 1);
  }
}

TEST_F(HostingTest, TapRunsTheShownButtonOnce) {
  int taps = 0;
  State<int> selection(0);
  auto controller = host([&] {
    return ZStack(
        {TabView(selection.binding(), {Button("A", [&] { ++taps; }).accessibilityIdentifier("first").tag(0),
                                       Button("B", [&] { taps += 100; }).accessibilityIdentifier("second").tag(1)}),
         Text("label").accessibilityIdentifier("label")});
  });
  // tap acts only on a button on the shown page. Page 0 holds "first", while "second" is on page
  // 1, which is hidden.
  EXPECT_TRUE(controller->tap("first"));
  EXPECT_EQ(taps, 1);
  EXPECT_FALSE(controller->tap("second"));  // on a page not shown
  EXPECT_FALSE(controller->tap("label"));   // not a button
  EXPECT_FALSE(controller->tap("missing"));
  EXPECT_EQ(taps, 1);
}

TEST_F(HostingTest, LaysOutInItsViewAndRunsAppearActionsWhenShown) {
  int appeared = 0;
  CGSize seen;
  auto controller = host([&] {
    return GeometryReader([&](CGSize size) {
             seen = size;
             return Text("x");
           })
        .onAppear([&] { ++appeared; });
  });
  // The appear action ran once, during the pump inside host.
  EXPECT_EQ(appeared, 1);
  // After the view's frame changes, tree() lays the content out again, so the reader sees the new
  // 320 × 480 size.
  controller->view()->setFrame({0, 0, 320, 480});
  controller->tree();
  EXPECT_EQ(seen, (CGSize{320, 480}));
}

TEST_F(HostingTest, DescriptionListsTheShownContentInTheScreenDescription) {
  State<int> selection(1);
  auto controller = host([&] {
    return ZStack({pagerOf(selection, 2).accessibilityIdentifier("pages"), Image("nowhere", nullptr),
                   VStack({Spacer(), Button("Skip", [] {}).accessibilityIdentifier("skipButton")})});
  });
  // describe lists only shown content: the pager with its 1-based page, the page count and its
  // dots, the selected page indented beneath it, and the missing image marked as such. The spacer
  // is left out.
  EXPECT_EQ(controller->describe(),
            "TabView #pages page 2 of 2, dots\n"
            "  Text #text1 \"page 1\"\n"
            "Image \"nowhere\" (missing)\n"
            "Button #skipButton \"Skip\"\n");
  const auto screen = describeViewController(*controller);
  // Inside the screen description the controller's lines are nested one level deeper, so each one
  // gains two leading spaces.
  EXPECT_NE(screen.find("  TabView #pages page 2 of 2, dots\n    Text #text1"), std::string::npos) << screen;
}

}  // namespace
}  // namespace platform::ui::declarative
