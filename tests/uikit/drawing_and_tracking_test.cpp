// The display pass, the tracking hooks of a tap and the coder of nibs built from archives.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/nib.h"
#include "tests/uikit/uikit_test_support.h"

namespace platform::ui::testing {
namespace {

// Records each rect passed to draw, so tests can count display passes and see what area each one
// covered.
class DrawingView : public UIView {
 public:
  using UIView::UIView;
  void draw(CGRect rect) override { draws.push_back(rect); }
  std::vector<CGRect> draws;
};

using DrawingTest = UIKitTest;

TEST_F(DrawingTest, ViewsDrawOnceInThePassAfterEnteringAWindowAndAgainWhenMarked) {
  auto root = screen("root");
  show(root);
  auto view = std::make_shared<DrawingView>(CGRect{{10, 10}, {40, 20}});
  auto child = std::make_shared<DrawingView>();
  view->addSubview(child);
  EXPECT_TRUE(view->draws.empty());  // nothing draws outside a window

  root->view()->addSubview(view);
  EXPECT_TRUE(view->draws.empty());  // the pass is a main-queue task
  pump();
  ASSERT_EQ(view->draws.size(), 1u);
  // The drawn rect is the view's bounds with a zero origin, not its frame at (10, 10).
  EXPECT_EQ(view->draws[0], (CGRect{{0, 0}, {40, 20}}));
  // The subview draws in the same pass as its parent.
  EXPECT_EQ(child->draws.size(), 1u);

  // Drains any pending work first so the move below is measured alone.
  pump();
  view->removeFromSuperview();
  root->view()->addSubview(view);
  pump();
  EXPECT_EQ(view->draws.size(), 1u);  // moving does not draw again

  view->setNeedsDisplay();
  view->setNeedsDisplay();
  pump();
  EXPECT_EQ(view->draws.size(), 2u);  // one pass for both marks
  // Marking the parent redraws only the parent, not its child.
  EXPECT_EQ(child->draws.size(), 1u);
}

class TrackingButton : public UIButton {
 public:
  // accept decides whether beginTracking accepts the touch; the registered action logs the
  // touch-up.
  explicit TrackingButton(std::shared_ptr<Log> log, bool accept) : log_(std::move(log)), accept_(accept) {
    addAction([this](UIControl&) { log_->push_back("touchUpInside"); }, touchUpInside);
  }
  bool beginTracking(const UITouch&, const UIEvent*) override {
    log_->push_back("begin");
    // Returning false declines the touch, so neither endTracking nor the action follows.
    return accept_;
  }
  void endTracking(const UITouch*, const UIEvent*) override { log_->push_back("end"); }

 private:
  std::shared_ptr<Log> log_;
  bool accept_;
};

TEST_F(DrawingTest, ATapTracksTheTouchBeforeSendingTheAction) {
  auto root = screen("root");
  show(root);
  for (bool accept : {true, false}) {
    auto log = std::make_shared<Log>();
    auto button = std::make_shared<TrackingButton>(log, accept);
    root->view()->addSubview(button);
    // tap() reports whether the touch was accepted, and the log shows how far the sequence got.
    EXPECT_EQ(button->tap(), accept);
    EXPECT_EQ(*log, accept ? Log({"begin", "end", "touchUpInside"}) : Log({"begin"}));
  }
}

class ArchivedView : public UIView {
 public:
  // Keeps the nib name the coder carries, so the test can see which archive built it.
  explicit ArchivedView(const NSCoder& coder) : nib(coder.nibName()) {}
  std::string nib;
};

TEST_F(DrawingTest, ArchiveFactoriesGetACoderNamingTheirNib) {
  UINib::registerNib("Archived", nullptr, [](UIResponder*, const NSCoder& coder) {
    return std::vector<std::shared_ptr<UIView>>{std::make_shared<ArchivedView>(coder)};
  });
  // Loaded with no bundle and no owner, matching the registration above.
  auto views = loadNibNamed("Archived", nullptr, nullptr);
  ASSERT_EQ(views.size(), 1u);
  EXPECT_EQ(std::dynamic_pointer_cast<ArchivedView>(views[0])->nib, "Archived");
}

}  // namespace
}  // namespace platform::ui::testing
