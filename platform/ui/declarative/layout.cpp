/*
 * Sizes and positions a declarative node tree with one set of measuring rules. sizeThatFits
 * measures a node by peeling its modifiers from the outermost inward down to contentSize, which
 * for stacks runs arrange to measure each child. layout copies the root, centres it at its fitting
 * size and calls place. place walks the modifiers in the same outer-to-inner order to narrow the
 * rectangle, records the rectangle and direction on the node, then places the children through
 * placeContent, measuring them again with sizeThatFits. Geometry readers are the only nodes whose
 * children this pass rewrites.
 */
#include "platform/ui/declarative/layout.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/foundation/unicode.h"
#include "platform/ui/declarative/queries.h"

namespace platform::ui::declarative {
namespace {

constexpr CGFloat kDefaultSpacing = 8;
// Text metrics as fractions of the font size: each grapheme is half the size wide, and each line
// is 1.2 times the size tall.
constexpr CGFloat kCharacterWidth = 0.5;
constexpr CGFloat kLineHeight = 1.2;
constexpr CGFloat kDefaultFontSize = 17;

CGFloat nonNegative(CGFloat value) { return std::max<CGFloat>(value, 0); }

struct Insets {
  CGFloat top = 0;
  CGFloat left = 0;
  CGFloat bottom = 0;
  CGFloat right = 0;
};

// Maps leading and trailing onto left and right, so right to left puts leading padding on the
// right inset. Edges not in the set stay 0, and every edge in it gets the same length.
Insets insetsOf(const Padding& padding, LayoutDirection direction) {
  const bool rightToLeft = direction == LayoutDirection::rightToLeft;
  Insets insets;
  if (padding.edges & Edge::top) insets.top = padding.length;
  if (padding.edges & Edge::bottom) insets.bottom = padding.length;
  if (padding.edges & Edge::leading) (rightToLeft ? insets.right : insets.left) = padding.length;
  if (padding.edges & Edge::trailing) (rightToLeft ? insets.left : insets.right) = padding.length;
  return insets;
}

// A width or height that the insets would drive negative is held at 0, so a 10-wide rect with 8 on
// each side becomes 0 wide, starting 8 in.
CGRect inset(CGRect rect, const Insets& insets) {
  return {rect.minX() + insets.left, rect.minY() + insets.top, nonNegative(rect.width() - insets.left - insets.right),
          nonNegative(rect.height() - insets.top - insets.bottom)};
}

// A size larger than the rectangle overhangs it equally on both sides, which gives a negative
// offset.
CGRect centred(CGSize size, CGRect in) {
  return {in.minX() + (in.width() - size.width) / 2, in.minY() + (in.height() - size.height) / 2, size.width,
          size.height};
}

// What a frame offers its content along one axis.
CGFloat offeredByFrame(CGFloat proposal, std::optional<CGFloat> min, std::optional<CGFloat> max) {
  // Clamps to the maximum first and then the minimum, so a minimum above the maximum wins. Offered
  // 300 with a maximum of 200, the content gets 200; offered 20 with a minimum of 50, it gets 50.
  CGFloat value = proposal;
  if (max && value > *max) value = *max;
  if (min && value < *min) value = *min;
  return value;
}

// The frame's own size along one axis, around content of `content`.
CGFloat frameExtent(CGFloat content, CGFloat proposal, std::optional<CGFloat> min, std::optional<CGFloat> max) {
  CGFloat value = content;
  // An infinite maximum takes at least the whole proposal, so content 100 offered 300 yields 300.
  // A finite maximum only caps the content, so content 100 with a maximum of 80 yields 80, and the
  // minimum can then raise it.
  if (max && std::isinf(*max)) {
    value = std::max(value, proposal);
  } else if (max && value > *max) {
    value = *max;
  }
  if (min && value < *min) value = *min;
  return value;
}

// Estimates the size from the grapheme count. Ten graphemes at 17 points are 85 wide on one
// 20.4-point line; offered 40, they wrap to ceil(85/40) = 3 lines, giving 40 by 61.2. A width of 0
// or less gives the single-line size.
CGSize textSize(const Node& node, CGFloat width) {
  const auto* font = node.modifier<Font>();
  const CGFloat fontSize = font ? font->size : kDefaultFontSize;
  const CGFloat natural = static_cast<CGFloat>(foundation::graphemeCount(node.text)) * fontSize * kCharacterWidth;
  if (natural <= width || width <= 0) return {natural, fontSize * kLineHeight};
  return {width, std::ceil(natural / width) * fontSize * kLineHeight};
}

bool isVertical(const Node& stack) { return stack.kind == NodeKind::vStack; }
CGFloat mainOf(const Node& stack, CGSize size) { return isVertical(stack) ? size.height : size.width; }
CGFloat crossOf(const Node& stack, CGSize size) { return isVertical(stack) ? size.width : size.height; }
CGSize sizeAlong(const Node& stack, CGFloat main, CGFloat cross) {
  return isVertical(stack) ? CGSize{cross, main} : CGSize{main, cross};
}

// One stack's measurement: each child's size by index (spacers get only their main length), the
// stack's own size, and the spacing between neighbours.
struct Arrangement {
  std::vector<CGSize> sizes;
  CGSize size;
  CGFloat spacing = 0;
};

// Each non-spacer child is offered the whole main length left after gaps, not what earlier
// children left, plus the full cross length. Example: an h-stack of text 85, spacer, text 85,
// offered 300 with spacing 8, has gaps of 16, 284 available, 170 used and 114 free. The spacer is
// then 114 wide and the stack 300; without the spacer the stack would be 178.
Arrangement arrange(const Node& stack, CGSize proposal) {
  Arrangement arrangement;
  arrangement.spacing = stack.spacing.value_or(kDefaultSpacing);
  const auto count = stack.children.size();
  const CGFloat gaps = count > 1 ? arrangement.spacing * static_cast<CGFloat>(count - 1) : 0;
  const CGFloat available = nonNegative(mainOf(stack, proposal) - gaps);
  CGFloat used = 0;
  CGFloat cross = 0;
  std::size_t spacers = 0;
  arrangement.sizes.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    const auto& child = stack.children[i];
    // Spacers are skipped in the first pass so the free space is known before they are sized.
    if (child.kind == NodeKind::spacer) {
      ++spacers;
      continue;
    }
    const auto size = sizeThatFits(child, sizeAlong(stack, available, crossOf(stack, proposal)));
    arrangement.sizes[i] = size;
    used += mainOf(stack, size);
    cross = std::max(cross, crossOf(stack, size));
  }
  // Free space is held at 0 when the children overflow, so spacers then get 0.
  const CGFloat free = nonNegative(available - used);
  for (std::size_t i = 0; i < count; ++i) {
    if (stack.children[i].kind == NodeKind::spacer) {
      // Runs only when spacers > 0, so the division never sees a zero count. A spacer's cross size
      // is 0 and adds nothing to the stack's cross extent.
      arrangement.sizes[i] = sizeAlong(stack, free / static_cast<CGFloat>(spacers), 0);
    }
  }
  // Only a stack with spacers claims the free space; any other stack hugs its children, and
  // placeStack centres it.
  arrangement.size = sizeAlong(stack, used + gaps + (spacers > 0 ? free : 0), cross);
  return arrangement;
}

// A missing image measures 0 by 0. Resizable images, spacers, fills, geometry readers and tab
// views take whatever is proposed. A z-stack is as wide and as tall as its largest children, each
// measured against the full proposal.
CGSize contentSize(const Node& node, CGSize proposal) {
  switch (node.kind) {
    case NodeKind::text:
    case NodeKind::button:
      return textSize(node, proposal.width);
    case NodeKind::image:
      if (node.isResizable) return proposal;
      return node.image ? node.image->size() : CGSize{};
    case NodeKind::zStack: {
      CGSize size;
      for (const auto& child : node.children) {
        const auto fitted = sizeThatFits(child, proposal);
        size = {std::max(size.width, fitted.width), std::max(size.height, fitted.height)};
      }
      return size;
    }
    case NodeKind::vStack:
    case NodeKind::hStack:
      return arrange(node, proposal).size;
    case NodeKind::spacer:
    case NodeKind::fill:
    case NodeKind::geometryReader:
    case NodeKind::pager:
      return proposal;
  }
  return proposal;
}

// The size of the node wrapped by its first `level` modifiers.
CGSize fitLevel(const Node& node, std::size_t level, CGSize proposal) {
  // Level n wraps the levels below it, and level 0 is the bare content. Modifiers other than
  // padding and frame pass the size through unchanged.
  if (level == 0) return contentSize(node, proposal);
  const auto& modifier = node.modifiers[level - 1];
  if (const auto* padding = std::get_if<Padding>(&modifier)) {
    // The direction does not matter here, because only the sums left+right and top+bottom are
    // used.
    const auto insets = insetsOf(*padding, LayoutDirection::leftToRight);
    const CGFloat across = insets.left + insets.right;
    const CGFloat down = insets.top + insets.bottom;
    // Offers the inner content the proposal minus the insets (not below 0), then adds the insets
    // back. For example, 20 on all edges around 85-wide text offered 300 gives 125 wide.
    const auto inner =
        fitLevel(node, level - 1, {nonNegative(proposal.width - across), nonNegative(proposal.height - down)});
    return {inner.width + across, inner.height + down};
  }
  if (const auto* frame = std::get_if<Frame>(&modifier)) {
    // Offers the clamped proposal inward, then derives the frame's own size from what the content
    // took, so the content can be smaller than the frame and is centred in it by place.
    const auto inner = fitLevel(node, level - 1,
                                {offeredByFrame(proposal.width, frame->minWidth, frame->maxWidth),
                                 offeredByFrame(proposal.height, frame->minHeight, frame->maxHeight)});
    return {frameExtent(inner.width, proposal.width, frame->minWidth, frame->maxWidth),
            frameExtent(inner.height, proposal.height, frame->minHeight, frame->maxHeight)};
  }
  return fitLevel(node, level - 1, proposal);
}

void place(Node& node, CGRect rect, LayoutDirection inherited);

// Runs arrange again for the actual rectangle, lays the children along the main axis and centres
// each one across it. Right to left, an h-stack visits its children last to first, so the first
// child ends up rightmost; a v-stack keeps its order.
void placeStack(Node& stack, CGRect rect, LayoutDirection direction) {
  const auto arrangement = arrange(stack, rect.size);
  const bool vertical = isVertical(stack);
  std::vector<std::size_t> order(stack.children.size());
  std::iota(order.begin(), order.end(), 0);
  if (!vertical && direction == LayoutDirection::rightToLeft) std::reverse(order.begin(), order.end());
  // Centres the arranged block on the main axis. A stack with spacers fills the main length and so
  // starts at the edge; overflowing content starts before the edge.
  CGFloat position = vertical ? rect.minY() + (rect.height() - arrangement.size.height) / 2
                              : rect.minX() + (rect.width() - arrangement.size.width) / 2;
  for (const auto i : order) {
    const auto size = arrangement.sizes[i];
    const CGRect slot =
        vertical ? CGRect{rect.minX() + (rect.width() - size.width) / 2, position, size.width, size.height}
                 : CGRect{position, rect.minY() + (rect.height() - size.height) / 2, size.width, size.height};
    place(stack.children[i], slot, direction);
    position += (vertical ? size.height : size.width) + arrangement.spacing;
  }
}

void placeContent(Node& node, CGRect rect, LayoutDirection direction) {
  switch (node.kind) {
    case NodeKind::zStack:
      for (auto& child : node.children) place(child, centred(sizeThatFits(child, rect.size), rect), direction);
      return;
    case NodeKind::vStack:
    case NodeKind::hStack:
      placeStack(node, rect, direction);
      return;
    case NodeKind::geometryReader: {
      // The content is built from the closure on every layout, for the size actually granted;
      // without a closure, an empty z-stack is used.
      Node content = node.content ? node.content(rect.size) : ZStack({});
      const auto size = sizeThatFits(content, rect.size);
      // Right to left, the content's right edge meets the rect's right edge, keeping the content
      // at the top leading corner.
      const CGFloat x = direction == LayoutDirection::rightToLeft ? rect.maxX() - size.width : rect.minX();
      place(content, {x, rect.minY(), size.width, size.height}, direction);
      // Replaces any earlier children, so the laid-out copy holds exactly the built content.
      node.children = {std::move(content)};
      return;
    }
    case NodeKind::pager: {
      const int selected = selectedPageIndex(node);
      // Pages sit one rect width apart, offset so the selected page lands on the rect. With a
      // width of 390 and page 1 selected, page 0 sits at minX - 390 left to right and at minX +
      // 390 right to left. The loop runs only when there are pages, so selected is never -1 here.
      const CGFloat step = direction == LayoutDirection::rightToLeft ? -rect.width() : rect.width();
      for (std::size_t i = 0; i < node.children.size(); ++i) {
        auto& page = node.children[i];
        const CGRect pageRect{rect.minX() + (static_cast<CGFloat>(i) - selected) * step, rect.minY(), rect.width(),
                              rect.height()};
        place(page, centred(sizeThatFits(page, rect.size), pageRect), direction);
      }
      return;
    }
    default:
      return;
  }
}

void place(Node& node, CGRect rect, LayoutDirection inherited) {
  // The first environment modifier anywhere on the node sets the direction for the node, its
  // backgrounds and all its content; otherwise the parent's direction carries on.
  const auto* environment = node.modifier<EnvironmentLayoutDirection>();
  const auto direction = environment ? environment->direction : inherited;
  node.layoutDirection = direction;
  CGRect current = rect;
  // Walks from the last-applied (outermost) modifier inward, each one narrowing current. Padding
  // insets it, a frame centres the size its inner levels fit, and a background is placed in the
  // rectangle reached at its own level. A background applied after padding therefore covers the
  // padded area.
  for (std::size_t level = node.modifiers.size(); level > 0; --level) {
    auto& modifier = node.modifiers[level - 1];
    if (const auto* padding = std::get_if<Padding>(&modifier)) {
      current = inset(current, insetsOf(*padding, direction));
    } else if (const auto* frame = std::get_if<Frame>(&modifier)) {
      const auto inner = fitLevel(node, level - 1,
                                  {offeredByFrame(current.width(), frame->minWidth, frame->maxWidth),
                                   offeredByFrame(current.height(), frame->minHeight, frame->maxHeight)});
      current = centred(inner, current);
    } else if (auto* background = std::get_if<Background>(&modifier)) {
      for (auto& view : background->content) place(view, centred(sizeThatFits(view, current.size), current), direction);
    }
  }
  // The node's rect is the area left after every modifier, which its own content then fills.
  node.rect = current;
  placeContent(node, current, direction);
}

}  // namespace

CGSize sizeThatFits(const Node& node, CGSize proposal) { return fitLevel(node, node.modifiers.size(), proposal); }

// Works on a copy, so the caller's tree is unchanged. The root starts left to right unless it
// carries its own environment direction.
Node layout(const Node& root, CGSize size) {
  Node laidOut = root;
  place(laidOut, centred(sizeThatFits(laidOut, size), {{0, 0}, size}), LayoutDirection::leftToRight);
  return laidOut;
}

}  // namespace platform::ui::declarative
