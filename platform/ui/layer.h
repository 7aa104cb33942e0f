// Stand-in for CALayer and CAShapeLayer: the visual attributes a view's layer carries, its sublayers
// and the animations added to it, all recorded for tests and the screen description.
// Thread contract: main queue only.
#ifndef PLATFORM_UI_LAYER_H_
#define PLATFORM_UI_LAYER_H_

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/ui/bezier_path.h"
#include "platform/ui/color.h"
#include "platform/ui/layer_animation.h"
#include "platform/ui/types.h"

namespace platform::ui {

using CAAnimation = std::variant<CABasicAnimation, CAKeyframeAnimation>;

class CALayer : public std::enable_shared_from_this<CALayer> {
 public:
  virtual ~CALayer() = default;

  CGRect frame;
  CGFloat cornerRadius = 0;
  bool masksToBounds = false;
  CGFloat borderWidth = 0;
  std::optional<UIColor> borderColor;
  std::optional<UIColor> backgroundColor;
  std::optional<UIColor> shadowColor;
  float shadowOpacity = 0;
  CGSize shadowOffset{0, -3};
  CGFloat shadowRadius = 3;
  // The shape the shadow follows (none: the layer's content).
  std::optional<CGPath> shadowPath;
  float opacity = 1;

  // Sublayers in drawing order; adding a layer that has a superlayer moves it.
  void addSublayer(const std::shared_ptr<CALayer>& layer);
  void insertSublayer(const std::shared_ptr<CALayer>& layer, std::size_t at);
  void removeFromSuperlayer();
  const std::vector<std::shared_ptr<CALayer>>& sublayers() const { return sublayers_; }
  std::shared_ptr<CALayer> superlayer() const { return superlayer_.lock(); }

  // add(_:forKey:) replaces an animation under the same key.
  void add(CAAnimation animation, const std::string& forKey);
  const CAAnimation* animation(const std::string& forKey) const;
  std::vector<std::string> animationKeys() const;
  void removeAnimation(const std::string& forKey) { animations_.erase(forKey); }
  void removeAllAnimations() { animations_.clear(); }

 private:
  std::vector<std::shared_ptr<CALayer>> sublayers_;
  std::weak_ptr<CALayer> superlayer_;
  std::map<std::string, CAAnimation> animations_;
};

enum class CAShapeLayerLineCap { butt, round, square };

class CAShapeLayer : public CALayer {
 public:
  std::optional<CGPath> path;
  std::optional<UIColor> strokeColor;
  std::optional<UIColor> fillColor = UIColor::black();
  CGFloat lineWidth = 1;
  CGFloat strokeStart = 0;
  CGFloat strokeEnd = 1;
  CAShapeLayerLineCap lineCap = CAShapeLayerLineCap::butt;
};

}  // namespace platform::ui

#endif  // PLATFORM_UI_LAYER_H_
