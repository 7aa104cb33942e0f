// Stand-in for UIStackView: arranged subviews in order along an axis with spacing. Arranging a view
// also makes it a subview; removing it from the arrangement keeps it as a subview, as the platform
// does, while removing it from its superview also drops it from the arrangement.
// Thread contract: main queue only.
#ifndef PLATFORM_UI_STACK_VIEW_H_
#define PLATFORM_UI_STACK_VIEW_H_

#include <memory>
#include <vector>

#include "platform/ui/view.h"

namespace platform::ui {

enum class NSLayoutConstraintAxis { horizontal, vertical };
enum class UIStackViewDistribution { fill, fillEqually, fillProportionally, equalSpacing, equalCentering };
enum class UIStackViewAlignment { fill, leading, firstBaseline, center, trailing, lastBaseline };

class UIStackView : public UIView {
 public:
  using UIView::UIView;
  // UIStackView(arrangedSubviews:).
  static std::shared_ptr<UIStackView> make(const std::vector<std::shared_ptr<UIView>>& arrangedSubviews);

  NSLayoutConstraintAxis axis = NSLayoutConstraintAxis::horizontal;
  CGFloat spacing = 0;
  UIStackViewDistribution distribution = UIStackViewDistribution::fill;
  UIStackViewAlignment alignment = UIStackViewAlignment::fill;

  std::vector<std::shared_ptr<UIView>> arrangedSubviews() const;
  void addArrangedSubview(const std::shared_ptr<UIView>& view);
  void insertArrangedSubview(const std::shared_ptr<UIView>& view, std::size_t at);
  void removeArrangedSubview(const std::shared_ptr<UIView>& view);

 private:
  std::vector<std::weak_ptr<UIView>> arranged_;
};

}  // namespace platform::ui

#endif  // PLATFORM_UI_STACK_VIEW_H_
