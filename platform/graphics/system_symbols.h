// The system's own symbols, looked up by their system name (UIImage(systemName:)).
//
// The stand-in's catalogue holds the symbols the framework uses: "chevron.down", "chevron.left" and
// "chevron.right". Each is a 24x24 picture whose alpha draws the shape (black, to be drawn as a
// template in a tint colour), like the framework bundle's own images.
//
// Thread contract: any thread.
#ifndef PLATFORM_GRAPHICS_SYSTEM_SYMBOLS_H_
#define PLATFORM_GRAPHICS_SYSTEM_SYMBOLS_H_

#include <memory>
#include <string_view>

#include "platform/graphics/image.h"

namespace platform::graphics {

// The symbol of that system name, or null when the catalogue has none.
std::shared_ptr<const UIImage> systemImage(std::string_view systemName);

}  // namespace platform::graphics

#endif  // PLATFORM_GRAPHICS_SYSTEM_SYMBOLS_H_
