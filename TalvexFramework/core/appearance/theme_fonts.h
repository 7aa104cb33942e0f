// The two font names of the screens, and the registration of the framework bundle's font files.
//
// Each read takes the record of the latest entry call (Globales), so a second session with another
// custom font or language writes with its own font:
//   regularFont(): the host's customFontName when set, else the text of "regularFont" in the session
//                  language's table ("GE Flow" in Arabic, "Cairo" in English);
//   secondFont():  the host's customFontName when set, else "Cairo".
// Screens ask UIFont::named(name, size) for a font of that name at a size of their own.
//
// Reading before the first entry call stored a record stops the process; so does reading
// regularFont() without a custom font before a session language was selected.
// Thread contract: safe from any thread; screens read on the main queue.
#ifndef TALVEXFRAMEWORK_CORE_APPEARANCE_THEME_FONTS_H_
#define TALVEXFRAMEWORK_CORE_APPEARANCE_THEME_FONTS_H_

#include <string>

namespace talvex {

std::string regularFont();
std::string secondFont();

// Registers the bundle's font files for the process, in this order: "GE-Flow-Regular.otf",
// "Cairo-Regular.ttf". A file that is missing or unreadable, or is no font, prints
// "Failed to register font" and the next file is tried; a font that the font manager refuses
// (one already registered by an earlier entry call) prints "Failed to register font: " and the
// manager's error description. Every line goes to standard output; nothing is returned or thrown.
// The entry calls it at every call, on the main queue.
void registerFrameworkFonts();

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_CORE_APPEARANCE_THEME_FONTS_H_
