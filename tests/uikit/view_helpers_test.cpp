#include "TalvexFramework/uikit/controls/view_helpers.h"

#include <gtest/gtest.h>

#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "platform/ui/label.h"
#include "platform/ui/nib.h"
#include "uikit_test_support.h"

namespace talvex {
namespace {

using platform::ui::NSLayoutAttribute;
using platform::ui::UILabel;
using platform::ui::UIView;

class ViewHelpersTest : public platform::ui::testing::UIKitTest {};

TEST_F(ViewHelpersTest, AddSubviewsKeepsTheOrder) {
  auto root = std::make_shared<UIView>();
  auto a = std::make_shared<UIView>();
  auto b = std::make_shared<UIView>();
  root->addSubview(b);
  addSubviews(*root, {a, b});
  EXPECT_EQ(root->subviews(), (std::vector<std::shared_ptr<UIView>>{a, b}));
  addSubviews(*root, {});
  EXPECT_EQ(root->subviews().size(), 2u);
}

TEST_F(ViewHelpersTest, PinToSuperviewEdges) {
  auto lonely = std::make_shared<UIView>();
  pinToSuperviewEdges(*lonely);
  EXPECT_TRUE(lonely->translatesAutoresizingMaskIntoConstraints);
  EXPECT_TRUE(lonely->constraints().empty());

  auto root = std::make_shared<UIView>(platform::ui::CGRect{{0, 0}, {320, 480}});
  auto child = std::make_shared<UIView>();
  root->addSubview(child);
  pinToSuperviewEdges(*child);
  EXPECT_FALSE(child->translatesAutoresizingMaskIntoConstraints);
  const NSLayoutAttribute order[] = {NSLayoutAttribute::leading, NSLayoutAttribute::trailing, NSLayoutAttribute::top,
                                     NSLayoutAttribute::bottom};
  ASSERT_EQ(child->constraints().size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(child->constraints()[i]->firstAttribute(), order[i]);
    EXPECT_EQ(child->constraints()[i]->secondItem(), root);
  }
  root->layoutIfNeeded();
  EXPECT_EQ(child->frame(), root->bounds());
}

// An owner with one outlet, filled by the nib.
class Owner : public UIView {
 public:
  std::shared_ptr<UILabel> titleLabel;
};

TEST_F(ViewHelpersTest, LoadFromNibAnswersTheFirstTopLevelView) {
  auto bundle = frameworkBundle();
  platform::ui::UINib::registerNib("HelperNib", bundle.get(), [](platform::ui::UIResponder* owner) {
    auto label = std::make_shared<UILabel>();
    if (auto* o = dynamic_cast<Owner*>(owner)) o->titleLabel = label;
    auto content = std::make_shared<UIView>();
    content->addSubview(label);
    return std::vector<std::shared_ptr<UIView>>{content, std::make_shared<UIView>()};
  });
  platform::ui::UINib::registerNib("EmptyNib", bundle.get(),
                                   [](platform::ui::UIResponder*) { return std::vector<std::shared_ptr<UIView>>{}; });
  platform::ui::UINib::registerNib("NoViewNib", bundle.get(), [](platform::ui::UIResponder*) {
    return std::vector<std::shared_ptr<UIView>>{nullptr};
  });

  auto owner = std::make_shared<Owner>();
  auto content = loadFromNib(*owner, "HelperNib");
  ASSERT_NE(content, nullptr);
  ASSERT_NE(owner->titleLabel, nullptr);
  EXPECT_EQ(owner->titleLabel->superview(), content);
  EXPECT_EQ(loadFromNib(*owner, "EmptyNib"), nullptr);
  EXPECT_EQ(loadFromNib(*owner, "NoViewNib"), nullptr);
  EXPECT_DEATH(loadFromNib(*owner, "NoSuchNib"), "NoSuchNib");
}

}  // namespace
}  // namespace talvex
