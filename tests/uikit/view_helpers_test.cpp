/*
 * Tests the view helpers: adding subviews in a given order, pinning a view to its superview with
 * constraints, loading a registered nib, connecting nib outlets to an owner, registering a nib
 * once, and filling an owner with a nib's view. Nibs are registered by name against the framework
 * bundle, each with a closure that builds the top-level views. loadFromNib, registerNibOnce and
 * addNibContent all work on those registered names.
 */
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
  // b is already a subview, and adding {a, b} puts b after a, so the list sets the order.
  addSubviews(*root, {a, b});
  EXPECT_EQ(root->subviews(), (std::vector<std::shared_ptr<UIView>>{a, b}));
  // An empty list leaves the subviews as they were.
  addSubviews(*root, {});
  EXPECT_EQ(root->subviews().size(), 2u);
}

TEST_F(ViewHelpersTest, PinToSuperviewEdges) {
  auto lonely = std::make_shared<UIView>();
  // With no superview there is nothing to pin to, so the view keeps mask translation on and gets
  // no constraints.
  pinToSuperviewEdges(*lonely);
  EXPECT_TRUE(lonely->translatesAutoresizingMaskIntoConstraints);
  EXPECT_TRUE(lonely->constraints().empty());

  auto root = std::make_shared<UIView>(platform::ui::CGRect{{0, 0}, {320, 480}});
  auto child = std::make_shared<UIView>();
  root->addSubview(child);
  pinToSuperviewEdges(*child);
  EXPECT_FALSE(child->translatesAutoresizingMaskIntoConstraints);
  // The four constraints are expected in this order, each on the child with root as second item.
  const NSLayoutAttribute order[] = {NSLayoutAttribute::leading, NSLayoutAttribute::trailing, NSLayoutAttribute::top,
                                     NSLayoutAttribute::bottom};
  ASSERT_EQ(child->constraints().size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(child->constraints()[i]->firstAttribute(), order[i]);
    EXPECT_EQ(child->constraints()[i]->secondItem(), root);
  }
  // Layout resolves the constraints, and the child's frame comes out equal to root's bounds, {0,
  // 0, 320, 480}.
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
  // The closure answers two top-level views, and loadFromNib is expected to answer the first one,
  // which holds the label.
  platform::ui::UINib::registerNib("HelperNib", bundle.get(), [](platform::ui::UIResponder* owner) {
    auto label = std::make_shared<UILabel>();
    if (auto* o = dynamic_cast<Owner*>(owner)) o->titleLabel = label;
    auto content = std::make_shared<UIView>();
    content->addSubview(label);
    return std::vector<std::shared_ptr<UIView>>{content, std::make_shared<UIView>()};
  });
  platform::ui::UINib::registerNib("EmptyNib", bundle.get(),
                                   [](platform::ui::UIResponder*) { return std::vector<std::shared_ptr<UIView>>{}; });
  // A nib whose only top-level view is null, so loading it answers nullptr as the empty nib does.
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
  // Loading a name that was never registered ends the process, with the name in the message.
  EXPECT_DEATH(loadFromNib(*owner, "NoSuchNib"), "NoSuchNib");
}

// A nib's owner whose outlets are a strong member, a weak member declared in its base, and a setter
// that does more than store.
class OutletBase : public UIView {
 public:
  // The outlet is declared in the base class and is weak, so the test keeps the view that connect
  // returns and reads this member through lock().
  std::weak_ptr<UIView> panel;
};
class OutletOwner : public OutletBase {
 public:
  std::shared_ptr<UILabel> title;
  std::shared_ptr<UIView> folded;
  // A setter outlet: connect calls it, and the hidden flag shows that the call ran.
  void setFolded(const std::shared_ptr<UIView>& view) {
    folded = view;
    view->setHidden(true);
  }
};

TEST_F(ViewHelpersTest, NibOutletsConnectOnlyAnOwnerOfTheirClass) {
  auto owner = std::make_shared<OutletOwner>();
  // Built from a matching owner, so owner() answers it and each connect below stores into it.
  const NibOutlets<OutletOwner> outlets(owner.get());
  EXPECT_EQ(outlets.owner(), owner.get());
  auto title = outlets.connect(&OutletOwner::title, named<UILabel>("title"));
  auto panel = outlets.connect(&OutletOwner::panel, std::make_shared<UIView>());
  // Given a member function, connect calls that setter with the view instead of assigning a
  // member.
  auto hidden = outlets.connect(&OutletOwner::setFolded, std::make_shared<UIView>());
  EXPECT_EQ(owner->title, title);
  EXPECT_EQ(owner->panel.lock(), panel);
  EXPECT_EQ(owner->folded, hidden);
  EXPECT_TRUE(hidden->isHidden());

  // Any other owner, or none, gets nothing; the view is answered all the same.
  auto other = std::make_shared<OutletBase>();
  // Tried with an OutletBase, which is not an OutletOwner, and with null.
  for (platform::ui::UIResponder* stranger :
       {static_cast<platform::ui::UIResponder*>(other.get()), static_cast<platform::ui::UIResponder*>(nullptr)}) {
    const NibOutlets<OutletOwner> none(stranger);
    EXPECT_EQ(none.owner(), nullptr);
    auto view = std::make_shared<UIView>();
    // connect still answers the view it was given, whether or not an owner took it.
    EXPECT_EQ(none.connect(&OutletOwner::panel, view), view);
    auto shown = none.connect(&OutletOwner::setFolded, std::make_shared<UIView>());
    EXPECT_FALSE(shown->isHidden());
  }
  // The panel member of other, declared in the very base the outlet names, stays unset.
  EXPECT_EQ(other->panel.lock(), nullptr);
}

TEST_F(ViewHelpersTest, RegisterNibOnceKeepsTheNibThereIs) {
  auto bundle = frameworkBundle();
  // Makes a nib closure whose one view carries the given identifier, so the test can tell which
  // registration was kept.
  const auto nib = [](const char* identifier) {
    return [identifier](platform::ui::UIResponder*) {
      return std::vector<std::shared_ptr<UIView>>{named<UIView>(identifier)};
    };
  };
  registerNibOnce("OnceNib", bundle.get(), nib("first"));
  // A second registration under the same name is ignored, so loading answers the "first" view.
  registerNibOnce("OnceNib", bundle.get(), nib("second"));
  // The overload taking an NSCoder registers too, and the plain registration that follows under
  // its name is ignored.
  registerNibOnce("OnceArchiveNib", bundle.get(), [](platform::ui::UIResponder*, const platform::ui::NSCoder&) {
    return std::vector<std::shared_ptr<UIView>>{named<UIView>("archived")};
  });
  registerNibOnce("OnceArchiveNib", bundle.get(), nib("second"));
  auto owner = std::make_shared<UIView>();
  EXPECT_EQ(loadFromNib(*owner, "OnceNib")->accessibilityIdentifier, "first");
  EXPECT_EQ(loadFromNib(*owner, "OnceArchiveNib")->accessibilityIdentifier, "archived");
}

TEST_F(ViewHelpersTest, AddNibContentFillsTheOwner) {
  auto bundle = frameworkBundle();
  registerNibOnce("ContentNib", bundle.get(), [](platform::ui::UIResponder*) {
    return std::vector<std::shared_ptr<UIView>>{std::make_shared<UIView>(platform::ui::CGRect{5, 5, 10, 10})};
  });
  registerNibOnce("NoContentNib", bundle.get(),
                  [](platform::ui::UIResponder*) { return std::vector<std::shared_ptr<UIView>>{}; });
  // The nib view starts at {5, 5, 10, 10} and should end up filling the owner's bounds, {0, 0,
  // 200, 100}, not its frame at 40, 60.
  auto owner = std::make_shared<UIView>(platform::ui::CGRect{40, 60, 200, 100});
  auto earlier = std::make_shared<UIView>();
  owner->addSubview(earlier);
  auto content = addNibContent(*owner, "ContentNib");
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(content->frame(), owner->bounds());
  EXPECT_EQ(owner->subviews(), (std::vector<std::shared_ptr<UIView>>{earlier, content}));
  // An empty nib answers nullptr and adds nothing, so the count stays 2.
  EXPECT_EQ(addNibContent(*owner, "NoContentNib"), nullptr);
  EXPECT_EQ(owner->subviews().size(), 2u);
}

}  // namespace
}  // namespace talvex
