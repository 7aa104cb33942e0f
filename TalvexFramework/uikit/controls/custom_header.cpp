/*
 * Builds CustomHeader in two ways. The coder path loads the framework nib "CustomHeader" with the
 * new header as owner, adds the connected root view and tints the background image. The frame path
 * returns a bare view.
 */
#include "TalvexFramework/uikit/controls/custom_header.h"

#include "TalvexFramework/core/appearance/theme_colors.h"
#include "TalvexFramework/core/fatal_error.h"
#include "TalvexFramework/uikit/controls/internal/decorative_nibs.h"

namespace talvex {

using namespace platform::ui;

std::shared_ptr<CustomHeader> CustomHeader::make(const NSCoder&) {
  auto header = std::make_shared<CustomHeader>(Key{}, CGRect{});
  const auto topLevel = internal::loadDecorativeNib("CustomHeader", header.get());
  // The outlets are weak pointers, so they can be locked only while topLevel still holds the nib's
  // views.
  auto content = header->contentView.lock();
  if (!content) fatalError("CustomHeader: the nib \"CustomHeader\" did not connect contentView");
  header->addSubview(content);
  auto background = header->backgroundImageView.lock();
  if (!background) fatalError("CustomHeader: the nib \"CustomHeader\" did not connect backgroundImageView");
  background->setTintColor(primaryColor());
  return header;
}

std::shared_ptr<CustomHeader> CustomHeader::make(CGRect frame) { return std::make_shared<CustomHeader>(Key{}, frame); }

}  // namespace talvex
