// Stand-in for CTFontManager's process-scope registration of graphics fonts. A registered font is
// known to UIFont::named() under its PostScript, full and family names.
// Thread contract: safe from any thread; registrations are kept under one lock.
#ifndef PLATFORM_UI_FONT_MANAGER_H_
#define PLATFORM_UI_FONT_MANAGER_H_

#include <string>

#include "platform/foundation/error.h"
#include "platform/graphics/font.h"

namespace platform::ui {

// The CTFontManagerError codes this stand-in reports.
enum class CTFontManagerErrorCode : long { alreadyRegistered = 105, notRegistered = 201 };

// A refused registration or unregistration, for the font of `postScriptName`.
class CTFontManagerError : public Error {
 public:
  CTFontManagerError(CTFontManagerErrorCode code, std::string postScriptName)
      : code_(code), postScriptName_(std::move(postScriptName)) {}
  CTFontManagerErrorCode code() const { return code_; }
  const std::string& postScriptName() const { return postScriptName_; }
  // "The font '<name>' is already registered. (CTFontManagerErrorDomain error 105)", or
  // "... is not registered. (... error 201)".
  std::string description() const override;

 private:
  CTFontManagerErrorCode code_;
  std::string postScriptName_;
};

// CTFontManagerRegisterGraphicsFont: registers `font` for the process. A font whose PostScript name
// is already registered is refused: false, with the error in `error` when it is not null.
bool CTFontManagerRegisterGraphicsFont(const graphics::CGFont& font, ErrorPtr* error);

// CTFontManagerUnregisterGraphicsFont: the reverse; false with an error when it is not registered.
// Its names stay known to UIFont::named() (the stand-in keeps no count of who else uses a name).
bool CTFontManagerUnregisterGraphicsFont(const graphics::CGFont& font, ErrorPtr* error);

}  // namespace platform::ui

#endif  // PLATFORM_UI_FONT_MANAGER_H_
