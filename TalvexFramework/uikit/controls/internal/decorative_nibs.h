// The nibs of the decorative views, "CustomHeader", "CustomTalvexImage" and "FlippingView", in the
// framework bundle. Their owner outlets are those the views name; each root view is the first
// top-level view.
#ifndef TALVEXFRAMEWORK_UIKIT_CONTROLS_INTERNAL_DECORATIVE_NIBS_H_
#define TALVEXFRAMEWORK_UIKIT_CONTROLS_INTERNAL_DECORATIVE_NIBS_H_

#include <memory>
#include <string_view>
#include <vector>

#include "platform/ui/view.h"

namespace talvex::internal {

// Registers (or replaces) the three nibs in the framework bundle.
void registerDecorativeViewNibs();

// Loads nib `name` of the framework bundle with `owner`, registering the three nibs first when
// that one is not registered yet. No framework bundle: nothing is loaded.
std::vector<std::shared_ptr<platform::ui::UIView>> loadDecorativeNib(std::string_view name,
                                                                     platform::ui::UIResponder* owner);

}  // namespace talvex::internal

#endif  // TALVEXFRAMEWORK_UIKIT_CONTROLS_INTERNAL_DECORATIVE_NIBS_H_
