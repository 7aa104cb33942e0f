// The CoreGraphics values and images as the UI stand-in uses them, and the small enumerations that
// many views share.
#ifndef PLATFORM_UI_TYPES_H_
#define PLATFORM_UI_TYPES_H_

#include <memory>

#include "platform/graphics/geometry.h"
#include "platform/graphics/image.h"

namespace platform::ui {

using graphics::CGAffineTransform;
using graphics::CGFloat;
using graphics::CGPoint;
using graphics::CGRect;
using graphics::CGSize;
using graphics::UIEdgeInsets;
using graphics::UIImage;
using graphics::UIImageRenderingMode;
using UIImagePtr = std::shared_ptr<const UIImage>;

enum class NSTextAlignment { left, center, right, justified, natural };

enum class UISemanticContentAttribute { unspecified, playback, spatial, forceLeftToRight, forceRightToLeft };

enum class UIViewContentMode { scaleToFill, scaleAspectFit, scaleAspectFill, center };

// UIView.AutoresizingMask as bits.
enum UIViewAutoresizing : unsigned {
  autoresizingNone = 0,
  flexibleLeftMargin = 1u << 0,
  flexibleWidth = 1u << 1,
  flexibleRightMargin = 1u << 2,
  flexibleTopMargin = 1u << 3,
  flexibleHeight = 1u << 4,
  flexibleBottomMargin = 1u << 5,
};

}  // namespace platform::ui

#endif  // PLATFORM_UI_TYPES_H_
