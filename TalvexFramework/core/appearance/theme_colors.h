// The nine theme colours of the screens and their four toolkit forms for the tutorial pages.
//
// Each read takes the record of the latest entry call (Globales): the host's colour of that role in
// its TalvexColors when set, else the framework bundle's colour of the asset name below, else the
// clear colour. A second session with other colours therefore paints with its own colours.
// Reading before the first entry call stored a record is a programming error and stops the process.
//
//   role                 TalvexColors field    bundle colour
//   primaryColor         primary               "primaryColor"
//   secondaryColor       secondary             "secondaryColor"
//   errorColor           errorColor            "errorColor"
//   successColor         successColor          "successColor"
//   warningColor         warningColor          "warningColor"
//   appWhite             appWhite              "appWhite"
//   appBlack             appBlack              "appBlack"
//   appBackgroundColor   appBackgroundColor    "appBackgroundColor"
//   textColor            textColor             "textColor"
//
// Thread contract: safe from any thread; screens read on the main queue.
#ifndef TALVEXFRAMEWORK_CORE_APPEARANCE_THEME_COLORS_H_
#define TALVEXFRAMEWORK_CORE_APPEARANCE_THEME_COLORS_H_

#include "platform/ui/color.h"
#include "platform/ui/toolkit_color.h"

namespace talvex {

platform::ui::UIColor primaryColor();
platform::ui::UIColor secondaryColor();
platform::ui::UIColor errorColor();
platform::ui::UIColor successColor();
platform::ui::UIColor warningColor();
platform::ui::UIColor appWhite();
platform::ui::UIColor appBlack();
platform::ui::UIColor appBackgroundColor();
platform::ui::UIColor textColor();

// The same choices as toolkit colours, for the declarative tutorial pages.
platform::ui::toolkit::Color primaryToolkitColor();
platform::ui::toolkit::Color secondaryToolkitColor();
platform::ui::toolkit::Color appBackgroundToolkitColor();
platform::ui::toolkit::Color textToolkitColor();

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_CORE_APPEARANCE_THEME_COLORS_H_
