// Stand-in for CGFont made from a CGDataProvider: the names of an sfnt font file (TrueType with the
// version 0x00010000 or "true", OpenType with "OTTO"), read from its 'name' table. Glyphs are not
// read; this headless platform draws no text.
// Thread contract: a font is immutable once made; every member is safe from any thread.
#ifndef PLATFORM_GRAPHICS_FONT_H_
#define PLATFORM_GRAPHICS_FONT_H_

#include <memory>
#include <string>

#include "platform/foundation/data.h"

namespace platform::graphics {

class CGFont {
 public:
  // CGFont(_ provider:): null when the bytes are no sfnt font, or its 'name' table is missing,
  // malformed or has no PostScript name (name id 6). Truncated or hostile bytes never read past
  // the buffer.
  static std::shared_ptr<const CGFont> make(const foundation::Data& data);

  // Name ids 6, 4 and 1; the Windows Unicode record is preferred, then the Unicode platform's, then
  // the Macintosh one. An absent full or family name is the empty text.
  const std::string& postScriptName() const { return postScriptName_; }
  const std::string& fullName() const { return fullName_; }
  const std::string& familyName() const { return familyName_; }

  CGFont(std::string postScriptName, std::string fullName, std::string familyName)
      : postScriptName_(std::move(postScriptName)),
        fullName_(std::move(fullName)),
        familyName_(std::move(familyName)) {}

 private:
  std::string postScriptName_;
  std::string fullName_;
  std::string familyName_;
};

}  // namespace platform::graphics

#endif  // PLATFORM_GRAPHICS_FONT_H_
