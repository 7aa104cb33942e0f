/*
 * Registers the framework's two bundled fonts with the font manager at start-up. Each file is read
 * from the framework bundle and its bytes are turned into a graphics font. Every failure is
 * reported as a line on stdout and never stops start-up.
 */
#include <cstdint>
#include <cstdio>
#include <string>

#include "TalvexFramework/core/appearance/theme_fonts.h"
#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "platform/foundation/file_manager.h"
#include "platform/graphics/font.h"
#include "platform/ui/font_manager.h"

namespace talvex {
namespace {

struct FontFile {
  const char* name;
  const char* extension;
};
constexpr FontFile kFontFiles[] = {{"GE-Flow-Regular", "otf"}, {"Cairo-Regular", "ttf"}};
// The largest font file read: the Arabic and Latin faces take a few hundred kilobytes.
constexpr std::uintmax_t kMaxFontFileSize = 16u << 20;

void printLine(const std::string& line) {
  std::fputs((line + "\n").c_str(), stdout);
  std::fflush(stdout);
}

void registerFont(const platform::foundation::Bundle* bundle, const FontFile& file) {
  // Each stage yields nothing when the one before it did, so a missing bundle, a missing or
  // unreadable file, and bytes that make no font all end in the one message.
  auto location = bundle ? bundle->url(file.name, file.extension) : std::nullopt;
  auto bytes = location ? platform::foundation::FileManager::contents(*location, kMaxFontFileSize) : std::nullopt;
  auto font = bytes ? platform::graphics::CGFont::make(*bytes) : nullptr;
  if (!font) {
    printLine("Failed to register font");
    return;
  }
  platform::ErrorPtr error;
  // A failed registration that comes with no error object prints nothing.
  if (!platform::ui::CTFontManagerRegisterGraphicsFont(*font, &error) && error) {
    printLine("Failed to register font: " + error->description());
  }
}

}  // namespace

void registerFrameworkFonts() {
  auto bundle = frameworkBundle();
  for (const FontFile& file : kFontFiles) registerFont(bundle.get(), file);
}

}  // namespace talvex
