// Stand-in for CABasicAnimation and CAKeyframeAnimation: records of what a layer was asked to animate,
// keyed by key path ("strokeEnd", "transform.translation.x"). Nothing is interpolated; tests read
// the records back from the layer.
#ifndef PLATFORM_UI_LAYER_ANIMATION_H_
#define PLATFORM_UI_LAYER_ANIMATION_H_

#include <optional>
#include <string>
#include <vector>

namespace platform::ui {

enum class CAMediaTimingFunctionName { linear, easeIn, easeOut, easeInEaseOut, defaultTiming };
enum class CAMediaTimingFillMode { removed, forwards, backwards, both };

struct CABasicAnimation {
  std::string keyPath{};
  std::optional<double> fromValue{};
  std::optional<double> toValue{};
  double duration = 0.25;
  double beginTime = 0;
  CAMediaTimingFunctionName timingFunction = CAMediaTimingFunctionName::defaultTiming;
  CAMediaTimingFillMode fillMode = CAMediaTimingFillMode::removed;
  bool isRemovedOnCompletion = true;
};

struct CAKeyframeAnimation {
  std::string keyPath{};
  std::vector<double> values{};
  std::vector<double> keyTimes{};
  double duration = 0.25;
  bool isAdditive = false;
  float repeatCount = 0;
  bool autoreverses = false;
};

}  // namespace platform::ui

#endif  // PLATFORM_UI_LAYER_ANIMATION_H_
